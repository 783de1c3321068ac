#pragma once

namespace reader {

class ReaderApp;

// cmSearchText: asks for a text and searches the rows of the current view
// from the first one. cmSearchNext: searches again with the same text from
// the row after the last hit. Neither moves the selection nor scrolls: the
// hit row is drawn in the searching colours (a message view marks the found
// text) and stays so until the view is drawn again.
void SearchText(ReaderApp& app);
void SearchNext(ReaderApp& app);

}  // namespace reader
