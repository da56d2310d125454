#pragma once
// The order desk's windows in the window factory, by class name.

// Puts the creators of the order desk's dialogs in place (order entry
// "TOrderCreateF").
void proc_RegisterOrderDeskForms();
