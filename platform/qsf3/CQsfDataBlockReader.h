#pragma once

#include "platform/qsf3/CQsfDataBlock_V110.h"

#include <string>

namespace pugi {
class xml_document;
class xml_node;
} // namespace pugi

namespace KTQ {

// Builds the data block from a project file's tree (platform/qsf3/README.md) and refuses
// anything the schema does not allow, so that no later call meets a broken record.
class CQsfDataBlockReader {
public:
    // False with a message for the user when the tree is not a valid project.
    static bool Read(const pugi::xml_document& document, CQsfDataBlock_V110& block, std::string& error);

private:
    explicit CQsfDataBlockReader(CQsfDataBlock_V110& block) : m_block(block) {}

    void ReadData(const pugi::xml_node& data);
    void ReadSettings(const pugi::xml_node& node);
    void ReadGrid(const pugi::xml_node& node);
    // position: the Line elements of the same parent before this one.
    void ReadLine(const pugi::xml_node& node, int grid, int number, int position);
    CQsfDataBlock_V110::CDataFile ReadFile(const pugi::xml_node& node, const std::string& line) const;

    CQsfDataBlock_V110& m_block;
};

} // namespace KTQ
