/*
 * Keeps one project as a pugixml tree and does the reading, checking, changing and writing around
 * it. New or Load sets the path that Save later writes to, and both Load and Save pass the tree
 * through Check. The setters create the nodes they need and change only the tree, so nothing
 * reaches the disk before Save. Text and Restore carry the tree as a string, which lets a caller
 * take changes back; the path is not part of it.
 */
#include "platform/qsf_edit/ProjectDocument.h"

#include "platform/qsf_edit/EditorVersion.h"

#include "platform/qsf3/CAtomicFile.h"
#include "platform/qsf3/CQSFXmlFile.h"
#include "platform/qsf3/CQsfDataBlockReader.h"

#include <array>
#include <charconv>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <sstream>

namespace QsfEdit {

namespace {

constexpr const char* kProgramBlock = "Karvel_Settings";

bool IsHistory(const pugi::xml_node& node) {
    const std::string name = node.name();
    return name == "CreatedBy" || name == "ModifiedBy";
}

// Only the read-only result has a message of its own; other failures share the general one.
std::string SaveFailure(int result, const std::string& path) {
    if (result == KTQ::CQSFXmlFile::eReadOnly)
        return "The project file " + path + " is read-only: nothing was saved.";
    return "The project file " + path + " could not be written: nothing was saved.";
}

} // namespace

std::string LocalDateTime() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    std::array<char, 32> text{};
    std::strftime(text.data(), text.size(), "%Y-%m-%dT%H:%M:%S", &local);
    return text.data();
}

std::string NumberText(double value) {
    if (value == 0.0)
        value = 0.0; // never "-0"
    // std::to_chars ignores the locale, so the decimal sign is a point. Twelve digits also hide
    // rounding noise: 0.1 + 0.2 comes out as "0.3".
    std::array<char, 32> text{};
    const auto result =
        std::to_chars(text.data(), text.data() + text.size(), value, std::chars_format::general, 12);
    // to_chars writes no terminating zero, so the length must come from result.ptr.
    return std::string(text.data(), result.ptr);
}

void ProjectDocument::New(const std::string& path) {
    m_path = path;
    m_xml.reset();
    // The declaration has to be the first node of an XML document, so it is added before the root.
    pugi::xml_node declaration = m_xml.append_child(pugi::node_declaration);
    declaration.append_attribute("version").set_value("1.0");
    declaration.append_attribute("encoding").set_value("UTF-8");
    pugi::xml_node root = m_xml.append_child("QsfProject");
    root.append_attribute("version").set_value("1.10");
    root.append_child("Data");
}

void ProjectDocument::Clear() {
    m_path.clear();
    m_xml.reset();
}

std::string ProjectDocument::Text() const {
    std::ostringstream text;
    m_xml.save(text, "  ", pugi::format_default, pugi::encoding_utf8);
    return text.str();
}

void ProjectDocument::Restore(const std::string& text) {
    // parse_default alone drops the XML declaration; the extra flag keeps it, and with it the
    // encoding that New wrote.
    m_xml.load_string(text.c_str(), pugi::parse_default | pugi::parse_declaration);
}

bool ProjectDocument::Load(const std::string& path, std::string& error) {
    // The old path and tree are given up before the file is looked at, so a failed load does not
    // bring the previous project back.
    m_path = path;
    m_xml.reset();
    std::error_code code;
    const bool found = std::filesystem::is_regular_file(path, code);
    // A missing file can set the code as well; it is let through to get the plainer message below,
    // while other errors, such as a folder without access, report the system's reason.
    if (code && code != std::errc::no_such_file_or_directory) {
        error = "The project file " + path + " cannot be read: " + code.message() + ".";
        return false;
    }
    if (!found) {
        error = "The project file " + path + " does not exist.";
        return false;
    }
    const pugi::xml_parse_result parsed = m_xml.load_file(path.c_str());
    if (!parsed) {
        error = "The project file " + path + " is not readable XML: " + parsed.description() + ".";
        return false;
    }
    std::string reason;
    if (!Check(reason)) {
        error = "The project file " + path + " is not a valid project: " + reason;
        return false;
    }
    return true;
}

bool ProjectDocument::Check(std::string& error) const {
    // The block is filled only to find out whether the reader accepts the tree, and is then thrown
    // away.
    KTQ::CQsfDataBlock_V110 block;
    return KTQ::CQsfDataBlockReader::Read(m_xml, block, error);
}

bool ProjectDocument::Save(std::string& error) const {
    std::string reason;
    if (!Check(reason)) {
        error = "The project was not saved: " + reason;
        return false;
    }
    // Zero means that the file was written; other results are turned into a message by
    // SaveFailure.
    const int result = KTQ::CAtomicFile::Write(m_path, Text());
    if (result != 0) {
        error = SaveFailure(result, m_path);
        return false;
    }
    return true;
}

std::string ProjectDocument::Folder() const {
    const std::filesystem::path folder = std::filesystem::path(m_path).parent_path();
    // A bare file name has an empty parent path, which stands for the current folder.
    return folder.empty() ? std::string(".") : folder.string();
}

pugi::xml_node ProjectDocument::Grid(int index) const {
    // Counts from 0 over the Grid children alone; an index below 0 or past the last grid gives an
    // empty node.
    int n = 0;
    for (pugi::xml_node grid : Data().children("Grid")) {
        if (n++ == index)
            return grid;
    }
    return {};
}

void ProjectDocument::AppendHistory(const char* action) {
    pugi::xml_node data = Data();
    pugi::xml_node last;
    // Walks only the unbroken run of history records at the start of the data node; `last` stays
    // empty when something else comes first.
    for (pugi::xml_node node = data.first_child(); node && IsHistory(node); node = node.next_sibling())
        last = node;
    const char* element = last ? "ModifiedBy" : "CreatedBy";
    // The first record goes to the very front and later ones behind the last, so the run stays in
    // order of time: CreatedBy, ModifiedBy, ModifiedBy.
    pugi::xml_node record = last ? data.insert_child_after(element, last) : data.prepend_child(element);
    record.append_attribute("name").set_value(kEditorInternalName);
    record.append_attribute("version").set_value(kEditorVersion);
    record.append_attribute("softwareDIP").set_value(kEditorSoftwareDip);
    record.append_attribute("date").set_value(LocalDateTime().c_str());
    record.append_attribute("action").set_value(action);
}

void ProjectDocument::SetProgramValue(const char* group, const char* key, const std::string& text,
                                      const char* units) {
    pugi::xml_node block = Root().child(kProgramBlock);
    if (!block)
        block = Root().append_child(kProgramBlock);
    pugi::xml_node node = block.child(group);
    if (!node)
        node = block.append_child(group);
    pugi::xml_node value = node.child(key);
    if (!value)
        value = node.append_child(key);
    value.text().set(text.c_str());
    // A null `units` leaves a units attribute that is already there unchanged.
    if (!units)
        return;
    pugi::xml_attribute attribute = value.attribute("units");
    if (!attribute)
        attribute = value.append_attribute("units");
    attribute.set_value(units);
}

void ProjectDocument::SetSurveyDate(const std::string& date) {
    pugi::xml_node site = Root().child("SiteDefinition");
    // A new site node goes in front of the data node, which must exist: pugixml inserts nothing
    // before an empty node.
    if (!site)
        site = Root().insert_child_before("SiteDefinition", Data());
    pugi::xml_node job = site.child("Job");
    if (!job)
        job = site.append_child("Job");
    pugi::xml_attribute attribute = job.attribute("date");
    if (!attribute)
        attribute = job.append_attribute("date");
    attribute.set_value(date.c_str());
}

std::string ProjectDocument::SurveyDate() const {
    // pugixml passes empty nodes along, so a missing site, job or attribute ends in an empty text
    // without a test at each step.
    return Root().child("SiteDefinition").child("Job").attribute("date").value();
}

void ProjectDocument::SetVelocity(double velocity, const std::string& unit) {
    char text[64];
    // Six decimals: 0.1 with unit m is stored as "0.100000" with the units "m/ns".
    // ProjectEditor::Parameters relies on that "/ns" ending to read it back.
    std::snprintf(text, sizeof text, "%f", velocity);
    SetProgramValue("Processing", "GPRVelocity", text, (unit + "/ns").c_str());
}

} // namespace QsfEdit
