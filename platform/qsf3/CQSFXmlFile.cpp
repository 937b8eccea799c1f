/*
 * Holds a pugixml document, a current node and a stack of saved nodes in one SState, which exists
 * only while a file is loaded; a null m_state is how the calls know that nothing is open.
 * Initialize has to succeed first. After that the Goto and position calls move the current node,
 * and the text, attribute and history calls work on it. Save first turns the whole tree into text
 * in memory and then gives it to CAtomicFile.
 */
#include "platform/qsf3/CQSFXmlFile.h"

#include "platform/qsf3/CAtomicFile.h"
#include "platform/qsf3/XmlText.h"

#include <pugixml.hpp>

#include <cstring>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

namespace KTQ {

namespace {

constexpr const char* createdByName = "CreatedBy";
constexpr const char* modifiedByName = "ModifiedBy";

bool IsHistory(pugi::xml_node node) {
    return std::strcmp(node.name(), createdByName) == 0 || std::strcmp(node.name(), modifiedByName) == 0;
}

bool HasChildElement(pugi::xml_node node) {
    return node.find_child([](pugi::xml_node child) { return child.type() == pugi::node_element; });
}

// A node counts as inside itself. The walk ends with the null parent above the document node.
bool IsInside(pugi::xml_node node, pugi::xml_node ancestor) {
    for (; node; node = node.parent()) {
        if (node == ancestor)
            return true;
    }
    return false;
}

} // namespace

// The nodes are light handles into document and own nothing, so they must not outlive it. Keeping
// them in one object means that they are dropped together.
struct CQSFXmlFile::SState {
    pugi::xml_document document;
    pugi::xml_node current;
    std::vector<pugi::xml_node> positions;
    CString path;
};

CQSFXmlFile::CQSFXmlFile() = default;

CQSFXmlFile::~CQSFXmlFile() = default;

int CQSFXmlFile::Initialize(const char* path) {
    // The old tree is released before the new path is looked at, so a failed call also closes the
    // file that was open before.
    m_state.reset();
    m_loadError = "no file name";
    if (path == nullptr || *path == '\0')
        return 0;
    std::error_code code;
    if (!std::filesystem::exists(path, code)) {
        m_loadError = "the file does not exist";
        return 0;
    }
    if (!std::filesystem::is_regular_file(path, code)) {
        m_loadError = "not a file";
        return 0;
    }
    auto state = std::make_unique<SState>();
    // parse_default skips the XML declaration and the comments; without these two flags they would
    // be lost from the file at the next Save.
    const unsigned options = pugi::parse_default | pugi::parse_declaration | pugi::parse_comments;
    const pugi::xml_parse_result parsed = state->document.load_file(path, options, pugi::encoding_utf8);
    if (!parsed) {
        m_loadError = parsed.status == pugi::status_io_error
                          ? CString("the file cannot be read")
                          : CString("not XML: ") + parsed.description() + " at byte " +
                                std::to_string(parsed.offset).c_str();
        return 0;
    }
    // pugixml reads several top-level elements as a fragment; XML allows exactly one.
    int elements = 0;
    for (const pugi::xml_node child : state->document.children())
        elements += child.type() == pugi::node_element ? 1 : 0;
    if (elements != 1) {
        m_loadError = elements == 0 ? "not XML: no element" : "not XML: more than one top-level element";
        return 0;
    }
    m_loadError.Empty();
    state->current = state->document.document_element();
    std::error_code error;
    const std::filesystem::path full = std::filesystem::absolute(path, error);
    // Stored as an absolute path so that a later change of the working directory does not redirect
    // a Save without a path.
    state->path = error ? std::string(path) : full.lexically_normal().string();
    m_state = std::move(state);
    return 1;
}

int CQSFXmlFile::Save(const char* path) {
    if (!m_state)
        return eNothingLoaded;
    const std::string target = path != nullptr && *path != '\0' ? std::string(path) : m_state->path.Str();
    std::ostringstream text;
    m_state->document.save(text, "  ", pugi::format_default, pugi::encoding_utf8);
    return CAtomicFile::Write(target, text.str());
}

CString CQSFXmlFile::GetFilePathName() const {
    return m_state ? m_state->path : CString();
}

int CQSFXmlFile::GotoRootNode() {
    if (!m_state)
        return 0;
    m_state->current = m_state->document.document_element();
    return 1;
}

int CQSFXmlFile::GotoChildNode(const char* name, int index) {
    if (!m_state || name == nullptr || index < 0)
        return 0;
    for (pugi::xml_node child = m_state->current.child(name); child; child = child.next_sibling(name)) {
        // The index counts down over the matches: with 2, the first two matches lower it to 0 and
        // the third is taken. When the matches run out, the current node has not been touched.
        if (index-- == 0) {
            m_state->current = child;
            return 1;
        }
    }
    return 0;
}

int CQSFXmlFile::GotoParentNode() {
    if (!m_state)
        return 0;
    const pugi::xml_node parent = m_state->current.parent();
    // The parent of the root is the document node, which is not an element, so the root is as high
    // as the current node can go.
    if (parent.type() != pugi::node_element)
        return 0;
    m_state->current = parent;
    return 1;
}

int CQSFXmlFile::PushPosition() {
    if (!m_state)
        return 0;
    m_state->positions.push_back(m_state->current);
    return 1;
}

int CQSFXmlFile::PopPosition() {
    // This also covers the empty stack, on which pop_back would be undefined behaviour.
    if (!GotoTopPosition())
        return 0;
    m_state->positions.pop_back();
    return 1;
}

// Goes back to the last saved node without dropping it, so several searches can start from one
// saved place.
int CQSFXmlFile::GotoTopPosition() {
    if (!m_state || m_state->positions.empty())
        return 0;
    m_state->current = m_state->positions.back();
    return 1;
}

int CQSFXmlFile::AppendChildNode(const char* name) {
    // pugixml does not check names itself, so a bad one has to be refused before it gets into the
    // tree.
    if (!m_state || name == nullptr || !XmlText::IsName(name))
        return 0;
    m_state->current = m_state->current.append_child(name);
    return 1;
}

int CQSFXmlFile::RemoveCurrentNode() {
    if (!m_state)
        return 0;
    const pugi::xml_node node = m_state->current;
    pugi::xml_node parent = node.parent();
    if (parent.type() != pugi::node_element)
        return 0;
    // Must run before remove_child: the removal frees the nodes, and walking up from a saved one
    // would then read freed memory. The current node is moved to the parent first for the same
    // reason.
    for (pugi::xml_node& saved : m_state->positions) {
        if (IsInside(saved, node))
            saved = parent;
    }
    m_state->current = parent;
    parent.remove_child(node);
    return 1;
}

int CQSFXmlFile::GetNodeText(CString& text) const {
    if (!m_state || HasChildElement(m_state->current))
        return 0;
    // pugixml gives an empty string, not null, for an element without text, so an empty element
    // counts as success.
    text = m_state->current.text().get();
    return 1;
}

int CQSFXmlFile::SetNodeText(const char* text) {
    if (!m_state || text == nullptr || !XmlText::IsText(text))
        return 0;
    return m_state->current.text().set(text) ? 1 : 0;
}

int CQSFXmlFile::GetNodeAttribute(const CString& name, CString& value) const {
    if (!m_state)
        return 0;
    const pugi::xml_attribute attribute = m_state->current.attribute(name.GetString());
    if (!attribute)
        return 0;
    value = attribute.value();
    return 1;
}

int CQSFXmlFile::SetNodeAttribute(const char* name, const char* value) {
    if (!m_state || name == nullptr || value == nullptr || !XmlText::IsName(name) || !XmlText::IsText(value))
        return 0;
    // An existing attribute is reused, so setting a name twice changes its value instead of adding
    // a duplicate, which XML forbids.
    pugi::xml_attribute attribute = m_state->current.attribute(name);
    if (!attribute)
        attribute = m_state->current.append_attribute(name);
    return attribute.set_value(value) ? 1 : 0;
}

int CQSFXmlFile::AppendCreatedByBlock(const SCreatedBy& record) {
    return AppendHistory(createdByName, record);
}

int CQSFXmlFile::AppendModifiedByBlock(const SCreatedBy& record) {
    // Only direct children are searched, so the created-by record has to belong to the same
    // element as the new one.
    if (!m_state || !m_state->current.child(createdByName))
        return 0;
    return AppendHistory(modifiedByName, record);
}

int CQSFXmlFile::AppendHistory(const char* element, const SCreatedBy& record) {
    if (!m_state)
        return 0;
    const std::pair<const char*, const CString*> fields[] = {
        {"name", &record.name},     {"version", &record.version}, {"softwareDIP", &record.softwareDIP},
        {"date", &record.dateTime}, {"action", &record.action},
    };
    // All values are checked before the tree is changed, so a refused one leaves no half-filled
    // record behind.
    for (const auto& [name, value] : fields) {
        if (!XmlText::IsText(value->Str()))
            return 0;
    }
    pugi::xml_node node = m_state->current;
    pugi::xml_node last;
    // Finds the end of the unbroken run of history records at the front. With the children
    // CreatedBy, ModifiedBy, Data, last ends on ModifiedBy and the new record lands before Data.
    // Any other node ends the run, a comment included; with no run at all the record becomes the
    // first child.
    for (pugi::xml_node child = node.first_child(); child && IsHistory(child); child = child.next_sibling())
        last = child;
    pugi::xml_node history = last ? node.insert_child_after(element, last) : node.prepend_child(element);
    for (const auto& [name, value] : fields)
        history.append_attribute(name).set_value(value->GetString());
    return 1;
}

// The document stays owned by this object; the pointer is good until the next Initialize or the
// destructor.
const pugi::xml_document* CQSFXmlFile::GetXmlDocument() const {
    return m_state ? &m_state->document : nullptr;
}

} // namespace KTQ
