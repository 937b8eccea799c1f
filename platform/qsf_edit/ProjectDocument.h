#pragma once
// One project file held as an XML tree while the editor changes it. Saving checks the tree
// against the project-file schema first and then replaces the file whole, so a refused or
// failed save leaves the file on disk as it was.

#include <pugixml.hpp>

#include <string>

namespace QsfEdit {

class ProjectDocument {
public:
    // An empty project (root and data node) that will be saved to `path`.
    void New(const std::string& path);
    // False with a message for the user when the file cannot be read or is not a project.
    bool Load(const std::string& path, std::string& error);
    // Forgets the project.
    void Clear();
    // The tree as text, and the tree made again from such a text (a change undone).
    std::string Text() const;
    void Restore(const std::string& text);
    // Checks and writes the tree to the path given at New or Load.
    bool Save(std::string& error) const;
    // Whether the tree is a valid project; the reason otherwise.
    bool Check(std::string& error) const;

    const std::string& Path() const { return m_path; }
    // The folder that the data files' names are relative to.
    std::string Folder() const;

    const pugi::xml_document& Xml() const { return m_xml; }
    pugi::xml_node Root() const { return m_xml.document_element(); }
    pugi::xml_node Data() const { return Root().child("Data"); }
    // The index-th grid of the data node; empty when there is none.
    pugi::xml_node Grid(int index) const;

    // Appends a history record of this editor to the data node: created-by when it has none yet.
    void AppendHistory(const char* action);
    // Sets the text of a key of a group in the program's own settings block, making the nodes
    // that are missing; `units` (when not null) becomes the key's unit attribute.
    void SetProgramValue(const char* group, const char* key, const std::string& text, const char* units);

    // The date of the survey (YYYY-MM-DD), which the program shows as the collection date: the
    // date of the site's job. SurveyDate is empty when the project has none.
    void SetSurveyDate(const std::string& date);
    std::string SurveyDate() const;

    // The velocity that the program starts processing with, in `unit` per ns.
    void SetVelocity(double velocity, const std::string& unit);

private:
    std::string m_path;
    pugi::xml_document m_xml;
};

// The local date and time as "YYYY-MM-DDThh:mm:ss".
std::string LocalDateTime();
// Plain decimal text in the "C" notation with twelve significant digits.
std::string NumberText(double value);

} // namespace QsfEdit
