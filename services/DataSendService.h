#pragma once
// The data send: a small record of pairs relayed by the server to chosen
// companies, riders and shops (the order board asks a rider to confirm a
// dispatch with kind "COMPANY_DISPATCH_DELIVER" and the pair orderNo).
// Errors are reported under "DataSendService" and the routine's name.

#include "dto/MessageDto.h"

namespace DataSendService {

// DATA_SEND_REQUEST; refused locally ("DATA_SEND_RESPONSE", "9999") without a
// receiver, a kind or a pair. Only the answer's header is read.
void proc_SaveRestDataSend(TDataSendRequest request, TDataSendResponse& response);

}  // namespace DataSendService
