#pragma once

// Direction of a survey line, and the line filter of every address that the data block takes.
enum ELineType : int {
    eAllLines = -1, // every line, whatever its direction
    eAnyLine = 0,   // a line in no particular direction
    eXLine = 2,
    eYLine = 3,
};
