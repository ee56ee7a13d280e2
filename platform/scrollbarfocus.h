#pragma once
// A click or drag on the scroll bar of a scrolling box (a page, a typing box, a list) leaves the keyboard
// focus where it was: the focused button still answers Space, the typing box still takes the keys.
//
// Qt gives the focus on a click to the first widget from the one clicked up that takes it by a click,
// before the click arrives: for a scroll bar, which takes no focus, its box. So while the pointer is over
// one of the box's scroll bars the box takes no focus by a click, and a drag keeps it so until the button
// is let go. A click in the box's text or items still takes the focus as the box's own policy says.
class QAbstractScrollArea;

namespace scrollbarfocus {

// Makes the scroll bars of `box` leave the focus where it is; for the box's lifetime.
void keep(QAbstractScrollArea* box);

} // namespace scrollbarfocus
