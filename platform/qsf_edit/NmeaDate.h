#pragma once
// The recording date that a line's GPS file (beside its .DT1 file, extension .GPS in any case)
// carries in its NMEA sentences: the first ZDA sentence (day, month, year) or RMC sentence
// (ddmmyy) whose checksum, when it has one, matches. The receiver's date is UTC and does not
// depend on how a recorder writes dates.

#include <string>

namespace QsfEdit {

class NmeaDate {
public:
    // The GPS file beside a .DT1 file; empty when there is none.
    static std::string Beside(const std::string& dt1Path);
    // The first date, as YYYY-MM-DD; empty when the file holds none or cannot be read.
    static std::string Read(const std::string& gpsPath);
    // The date of one sentence; empty when it is no ZDA or RMC sentence with a valid date.
    static std::string OfSentence(const std::string& sentence);
};

} // namespace QsfEdit
