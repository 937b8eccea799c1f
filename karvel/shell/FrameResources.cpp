/*
 * Builds two menus, an accelerator table, a toolbar and a set of strings as plain values and hands
 * them to ResourceTable under numeric ids. No command is handled here: a menu item, a key, a
 * button and a prompt belong together only because they carry the same command number. For
 * example, 57601 is the Open item, Ctrl+O, the first toolbar button and the first prompt. A number
 * that changes must change in each of these tables and in the message map that handles it.
 */
#include "karvel/shell/FrameResources.h"

#include "karvel/res/ToolbarImages.h"

#include "platform/gui/ResourceTable.h"
#include "platform/gui/WinMessages.h"

#include <utility>

namespace {

// CKVLApp loads the main frame with resource id 128 and creates its document templates with 129.
// These two values must stay equal to kMainResource and kDocResource there, or the frames find no
// menu.
constexpr UINT kMainMenu = 128;
constexpr UINT kDocMenu = 129;
// The menu, the accelerators and the toolbar can share the number 128 because each kind of
// resource is added by its own call. The main frame is loaded by one id, so its menu and its
// accelerators have to carry the same one.
constexpr UINT kAccelerators = 128;
constexpr UINT kToolBar = 128;
// The button size is given once and goes along with both toolbar images, the 2x one included.
constexpr int kButtonWidth = 19;
constexpr int kButtonHeight = 18;

// A placeholder at id 57616, the framework's first recent-file command. The framework puts the
// names of recent files in its place, and the text stays visible as long as there are none.
constexpr const char* kRecentFile = "Recent File";

// Each row holds a nesting level, a text and a command. Level 0 is a title on the menu bar, level
// 1 an item below it and level 2 an item of a submenu. A title or submenu has command 0 and owns
// the deeper rows that follow it, so the order of the rows is the structure: "&Advanced File
// Options" at level 1 takes the three level 2 rows after it and ends at the next level 1 row. A
// null text is a separator.
MenuResource MainMenu() {
    // The ampersand marks the mnemonic letter. The text after a tab only displays the shortcut;
    // the key itself works through the row in Accelerators, so the two have to be changed
    // together.
    return {kMainMenu,
            {
                {0, "&File", 0},
                {1, "&Open...\tCtrl+O", 57601},
                {1, "&Close", 57602},
                {1, nullptr, 0},
                {1, "Create &New QSF file for Grid Lines...", 32803},
                {1, nullptr, 0},
                {1, "&Advanced File Options", 0},
                {2, "Clean Intermediate Files on &Exit", 32884},
                {2, "Remove Karvel &Processing from QSF", 32883},
                {2, "&Restore Default Application Settings", 32875},
                {1, nullptr, 0},
                {1, kRecentFile, 57616},
                {1, nullptr, 0},
                {1, "E&xit", 57665},
                {0, "&View", 0},
                {1, "&Toolbar", 59392},
                {1, "&Status Bar", 59393},
                {0, "&Help", 0},
                {1, "&Help Topics", 57667},
                {1, nullptr, 0},
                {1, "Korvane &contact information...", 32848},
                {1, "&About Karvel...", 57664},
            }};
}

// The bracket keys' texts are the other way round from the keys (the left bracket decreases
// the sensitivity); users know the menu as it is.
MenuResource DocMenu() {
    // This menu bar takes the place of the main one while a document window is active, so the
    // items of MainMenu that are still wanted, such as Open, Exit, the toolbar switches and Help,
    // are repeated with the same ids. "Remove Karvel Processing from QSF" looks alike in both
    // menus but differs: 32883 in MainMenu lets the user pick a file, while 32872 here is a
    // separate command that CKVLApp does not handle. A doubled ampersand, as in "Contrast &&
    // Sensitivity", shows as a single one. Page Up, Page Down and the arrow keys named here have
    // no row in Accelerators, so that table does not serve them.
    return {kDocMenu,
            {
                {0, "&File", 0},
                {1, "&Open...\tCtrl+O", 57601},
                {1, "&Close", 57602},
                {1, nullptr, 0},
                {1, "Create &New QSF File For Grid Lines...", 32803},
                {1, "Edit Current &QSF file...", 32868},
                {1, nullptr, 0},
                {1, "&Export Data", 0},
                {2, "&3D...", 32859},
                {2, "&All Slices...", 32906},
                {2, "&Current Slice...", 32905},
                {1, "&Advanced File Options", 0},
                {2, "Clean Intermediate Files on &Exit", 32884},
                {2, "&Clean Intermediate Files", 32871},
                {2, "Remove Karvel &Processing from QSF", 32872},
                {2, "&Restore Default Application Settings", 32875},
                {1, nullptr, 0},
                {1, kRecentFile, 57616},
                {1, nullptr, 0},
                {1, "E&xit", 57665},
                {0, "&View", 0},
                {1, "E&xport Image", 0},
                {2, "&Copy  to Clipboard\tCtrl+C", 32837},
                {2, "&Save as File...", 32849},
                {2, "Save all Slices...", 32888},
                {2, nullptr, 0},
                {2, "&Print ...\tCtrl+P", 32840},
                {1, nullptr, 0},
                {1, "&Settings...", 32771},
                {1, "Sensiti&vity Decrease\t[ [ ]", 32782},
                {1, "Sensitivity I&ncrease\t[ ] ]", 32781},
                {1, "&Contrast Decrease\t[ . ]", 32785},
                {1, "Contrast Inc&rease\t[ / ]", 32784},
                {1, "&Apply Default To Contrast && Sensitivity", 32783},
                {1, "&Zoom", 0},
                {2, "&Fit to Window", 32773},
                {2, "Select &Area", 32776},
                {2, "&Out", 32774},
                {2, "&In", 32775},
                {1, "&Pan", 32777},
                {1, nullptr, 0},
                {1, "Show Collected &Lines", 32788},
                {1, "S&how Scale ", 32789},
                {1, "Show Scale &Grid", 32790},
                {1, "Show L&egend", 32856},
                {1, "Show Sl&ice", 32865},
                {1, nullptr, 0},
                {1, "Show Fi&ducials", 32892},
                {1, "Show Fiducial Te&xt", 32896},
                {1, nullptr, 0},
                {1, "&Font...", 32855},
                {1, nullptr, 0},
                {1, "&Toolbar", 59392},
                {1, "Status &Bar", 59393},
                {0, "&Navigation", 0},
                {1, "Slice: &Up\t[Page Up]", 32850},
                {1, "Slice: &Down\t[Page Down]", 32797},
                {1, nullptr, 0},
                {1, "Line: U&p\t[Up Arrow]", 32843},
                {1, "Line: D&own\t [Down Arrow]", 32844},
                {1, "Line: &Left\t[Left Arrow]", 32845},
                {1, "Line: &Right\t[Right Arrow]", 32846},
                {0, "&Tool", 0},
                {1, "Data &Processing...", 32791},
                {1, "Hyperbola &Velocity Calibration", 32792},
                {1, "&Measure", 32863},
                {0, "&Window", 0},
                {1, "New &Plan View Window", 32847},
                {1, "New Cross-&Section View Window", 32793},
                {1, "&Cascade", 57650},
                {1, "&Tile Horizontally", 57651},
                {1, "Tile &Vertically", 57652},
                {1, "&Arrange Icons", 57649},
                {0, "&Help", 0},
                {1, "&Help Topics", 57667},
                {1, nullptr, 0},
                {1, "Korvane &contact information...", 32848},
                {1, "&About Karvel...", 57664},
            }};
}

// The left bracket key decreases the sensitivity, the right one increases it.
AcceleratorResource Accelerators() {
    // FVIRTKEY makes the code in a row a virtual key and not a character, so Caps Lock makes no
    // difference, and the other modifier flags count only together with it. Letters must be
    // written in upper case because their virtual key codes equal the upper-case characters: a
    // lower-case 'c' is 0x63, which is the 3 on the number pad.
    constexpr BYTE key = FVIRTKEY;
    constexpr BYTE ctrl = FVIRTKEY | FCONTROL;
    constexpr BYTE shift = FVIRTKEY | FSHIFT;
    constexpr BYTE alt = FVIRTKEY | FALT;
    // A row matches one exact set of modifiers, which is why F1 and Shift+F1 need a row each
    // although both open the help. Several rows may lead to one command: Ctrl+Z and Alt+Backspace
    // both undo. Ctrl+C and Ctrl+Insert, however, are different commands: the first copies the
    // image (32837), the second is the framework's own copy (57634). New, Save, Cut, Paste and
    // Undo appear in neither menu, so within these tables the keys are the only way to reach them.
    return {kAccelerators,
            {
                {key, VK_OEM_PERIOD, 32785}, // contrast decrease
                {key, VK_OEM_2, 32784},      // contrast increase
                {key, VK_OEM_4, 32782},      // sensitivity decrease
                {key, VK_OEM_6, 32781},      // sensitivity increase
                {ctrl, 'C', 32837},          // copy image
                {ctrl, 'O', 57601},          // open
                {ctrl, 'N', 57600},          // the framework's File New
                {ctrl, 'P', 32840},          // the view's print job, as the menu item
                {ctrl, 'S', 57603},          // save
                {ctrl, VK_INSERT, 57634},    // copy
                {shift, VK_DELETE, 57635},   // cut
                {ctrl, 'X', 57635},          // cut
                {ctrl, 'V', 57637},          // paste
                {shift, VK_INSERT, 57637},   // paste
                {alt, VK_BACK, 57643},       // undo
                {ctrl, 'Z', 57643},          // undo
                {key, VK_F1, 57667},         // help
                {shift, VK_F1, 57667},       // help
                {key, VK_F6, 57680},         // next pane
                {shift, VK_F6, 57681},       // previous pane
            }};
}

// Lists the buttons from left to right. By the toolbar convention the picture strip holds one
// image for each button in this order and none for a separator. Adding, removing or moving a
// button therefore means changing both toolbar images in the same way, while a separator can be
// moved freely.
ToolBarResource ToolBar() {
    // The separator is an id in the same list as the commands, so it needs no row type of its own.
    constexpr UINT sep = ID_SEPARATOR;
    std::vector<UINT> buttons = {
        57601, sep,                             // open
        32791, 32792, sep,                      // processing, calibration
        32849, 32837, 32840, sep,               // save, copy, print
        32771, 32782, 32781, 32785, 32784, sep, // settings, sensitivity, contrast
        32788, 32790, 32856, 32892, sep,        // lines, grid, legend, fiducials
        32774, 32775, 32776, 32773, 32777, sep, // zoom and pan
        32850, 32797, sep,                      // slices
        32845, 32846, 32843, 32844, sep,        // lines
        57651, 57652, sep,                      // tiling
        32863, sep,                             // measure
        57667,                                  // help
    };
    // The list is moved and not copied, so buttons must not be read after this point.
    return {kToolBar, kButtonWidth, kButtonHeight, std::move(buttons), ToolbarImage(), ToolbarImage2x()};
}

// Prompt, then the tool tip after "\n".
std::vector<StringResource> Prompts() {
    // The framework splits each text at the line break: for 57601 the status bar shows "Open an
    // existing QSF file." and the tool tip shows "Open". Rows without a break, such as 32868 or
    // 32783, have a status text and no tip, which is enough because those commands have no toolbar
    // button. A command that is put on the toolbar needs the second part as well. The last three
    // rows are not commands: two belong to the status-bar panes, and the third is the message
    // shown while the program is idle.
    return {
        {57601, "Open an existing QSF file.\nOpen"},
        {57602, "Close the active document\nClose"},
        {32803, "Create a new QSF file for a grid survey using the QSF_Edit program.\nCreate a new QSF file"},
        {32868, "Edit Current QSF File with QSF_Edit."},
        {32859, "Export the data-volume as a CSV (coma-seperated-values) file of XYZ coordinate values."},
        {32906, "Export every slice of the grid.\nExport All Slices"},
        {32905, "Export the current slice.\nExport Current Slice"},
        {32884, "Toggle deletion of intermediate files on application exit on or off."},
        {32871, "Delete intermediate processing files in the temporary folder\nDelete Temporary Files"},
        {32872, "Remove Karvel processing settings from the QSF file\nRemove Karvel Processing from QSF"},
        {32883, "Remove Karvel processing settings from a QSF file\nRemove Karvel Processing from QSF"},
        {32875, "Restore default application settings stored in the INI file\nRestore Default Settings"},
        {57616, "Open this document"},
        {57665, "Quit the application; prompts to save documents\nExit"},
        {32837, "Copy image in the Active Window to the clipboard.\nCopy current image to the clipboard"},
        {32849,
         "Save Image as BMP, JPG, GIF, PNG or TIF format. Note: File Index & Depth appended to the File "
         "Name \nSave Image as BMP, JPG, GIF, PNG or TIF format."},
        {32888,
         "Save All Slice Images as BMP, JPG, GIF, PNG or TIF format.  Note: File Index & Depth appended "
         "to the File Name\nSave All Slice Images as BMP, JPG, GIF, PNG or TIF format."},
        {32840, "Print\nPrint"},
        {32771, "Select display settings of Slice and Cross-section images.\nDisplay settings"},
        {32782,
         "Decrease the Sensitivity values for the Active Window [ [ ]. Controls how sensitive the image "
         "is to small signal variations by adjusting color palette.\nDecrease Sensitivity [ [ ]"},
        {32781,
         "Increase the Sensitivity values for the Active Window [ ] ]. Controls how sensitive the image "
         "is to small signal variations by adjusting color palette.\nIncrease Sensitivity [ ] ]"},
        {32785,
         "Decrease the Contrast values for the Active Window [ . ]. Controls how much of the image area "
         "is at the extremes of the color palette\nDecrease Contrast [ . ]"},
        {32784,
         "Increase the Contrast values for the Active Window [ / ]. Controls how much of the image area "
         "is at the extremes of the color palette.\nIncrease contrast [ / ]"},
        {32783, "Apply default Contrast (0%) and Sensitivity (100%) settings."},
        {32773, "Zoom Active Window to fit all data.\nFit to Window"},
        {32776, "Select area to zoom in on. Return to full grid size using Fit to Window button or menu "
                "option.\nSelect Zoom area"},
        {32774, "Zoom out.\nZoom Out"},
        {32775, "Zoom in.\nZoom In"},
        {32777, "Pan the view area (drag and drop).\nPan View"},
        {32788, "Show or hide Collected Lines in the Depth Slice window. \nToggle Collected Lines"},
        {32789, "Show or hide the active View's distance scale\nToggle distance scale"},
        {32790, "Show or hide the Scale Grid in the Active Window.\nToggle Scale Grid Lines"},
        {32856, "Show or hide the Legend in the Active Window.\nToggle Legend Viewing"},
        {32865, "Display the Depth Slice image in the Depth Slice Window."},
        {32892, "Display Fid & Text\nDisplay Fid & Text"},
        {32896, "Show or hide the fiducial texts.\nShow Fiducial Text"},
        {32855, "Modify the current system Font\nModify the current system Font"},
        {59392, "Show or hide the toolbar\nToggle ToolBar"},
        {59393, "Show or hide the status bar\nToggle StatusBar"},
        {32850, "View Slice above the current slice [Page Up]\nMove Slice Up [Page Up]"},
        {32797, "View Slice below the current slice [Page Down].\nMove Slice Down [Page Down]"},
        {32843, "Move up to the next cross-section [Up Arrow]\nMove up to the next Line [Up Arrow]"},
        {32844, "Move down to the next cross-section [Down Arrow]\nMove down to the next Line  [Down Arrow]"},
        {32845, "Move left to the next cross-section [Left Arrow]\nMove left to the next Line [Left Arrow]"},
        {32846,
         "Move right to the next cross-section [Right Arrow]\nMove right to the next line [Right Arrow]"},
        {32791, "Select data processing parameters.\nData Processing"},
        {32792, "Enter (press) or exit (un-depress) hyperbola velocity calibration mode.\nHyperbola Velocity "
                "Calibration"},
        {32863,
         "Measure the distance between two points on the image.  Distance measured on cross-sections is "
         "velocity-dependent.\nMeasure distance on image"},
        {32847, "Open another Plan Map View window for the active document\nNew Plan Map View Window"},
        {32793,
         "Open another Cross-Section View window for the active document\nNew Cross-Section View Window"},
        {57650, "Arrange windows so they overlap\nCascade Windows"},
        {57651, "Arrange windows as non-overlapping (mostly) horizontal tiles.\nHorizontally Tile Windows"},
        {57652, "Arrange windows as non-overlapping (mostly) vertical tiles.\nVertically Tile Windows"},
        {57649, "Arrange icons at the bottom of the window\nArrange Icons"},
        {57667, "List Help topics\nHelp Topics"},
        {32848, "Display Contact Information\nDisplay Contact Information"},
        {57664, "Display program information, version number and copyright\nAbout"},
        {ID_INDICATOR_GENERAL, "General information pane"},
        {ID_INDICATOR_GPS, "GPS information pane"},
        {AFX_IDS_IDLEMESSAGE, "Ready"},
    };
}

} // namespace

// InitInstance calls this before it creates the document templates and the main frame, because a
// frame looks up its menu and accelerators by id while it loads. The calls below do not depend on
// each other, so their order is free.
void RegisterFrameResources() {
    ResourceTable::AddMenu(MainMenu());
    ResourceTable::AddMenu(DocMenu());
    ResourceTable::AddAccelerators(Accelerators());
    ResourceTable::AddToolBar(ToolBar());
    // RegisterStrings in KVL.cpp adds the window titles and the document string to the same table
    // under 128, 129 and 57344. New prompts must keep clear of these ids.
    ResourceTable::AddStrings(Prompts());
}
