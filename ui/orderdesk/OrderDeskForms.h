#pragma once
// The order desk's windows in the window factory, by class name.

// Puts the creators of the order desk's windows in place (order entry
// "TOrderCreateF", the messaging window "TMessageF", the dispatch cancel
// "TOrderChangeF", the pickup time shift "TPickupDelayDtF", the order detail
// "TOrderDetailF", the card approval "TCardApprovalF" and the change history
// "TOrderTransactionF").
void proc_RegisterOrderDeskForms();
