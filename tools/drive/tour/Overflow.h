#pragma once

#include <string>
#include <vector>

namespace engine {
class Node;
}  // namespace engine

namespace drive::tour {

// Texts shown below `root` that do not fit where they stand, one line of text each: a label with a box whose
// text needs more lines than the box holds or a line wider than it, and a one-line label wider than the panel or
// button it sits on. A label that reveals its text a character at a time is measured with the whole of it, and
// one that shows a row of a table (a dish's name, a fair's, a mission's or an achievement's text) with each row.
// A text field whose text, placeholder and caret start on its plate's round end is reported too.
std::vector<std::string> textOverflows(engine::Node& root);

// Buttons shown below `root` that read as bare words: a title with no picture of the button's own behind it.
std::vector<std::string> bareButtons(engine::Node& root);

// Notices on `root` that lie over an open window, its ribbon included, or over a notice that came before them.
std::vector<std::string> coveringNotices(engine::Node& root);

}  // namespace drive::tour
