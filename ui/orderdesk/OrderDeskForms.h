#pragma once
// The order desk's windows in the window factory, by class name.

// Puts the creators of the order desk's windows in place (order entry
// "TOrderCreateF", the messaging window "TMessageF", the dispatch cancel
// "TOrderChangeF" and the pickup time shift "TPickupDelayDtF").
void proc_RegisterOrderDeskForms();
