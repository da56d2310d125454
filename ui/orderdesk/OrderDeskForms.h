#pragma once
// The order desk's windows in the window factory, by type.

// Puts the creators of the order desk's windows in place (its list in
// ui/common/ports/Windows.h: order entry, messaging, dispatch cancel,
// pickup time shift, order detail, card approval, change history).
void proc_RegisterOrderDeskForms();
