#pragma once
// Deposits: the withdrawal to the party's bank account, the move between two
// parties, the ledger page by page, the readers of balances and ledger lines,
// and the balance pushes applied to the cached totals.
//
// Deposit passwords leave through the field cipher and are never logged.

#include "dto/DepositDto.h"
#include "localdb/MemTable.h"
#include "net/ApiUtils.h"

namespace DepositService {

// "DEPOSIT_OUT_REQUEST": owner (no partner), price, depositPwd (enciphered),
// then otpVerificationNo when above 0, else smsVerificationNo (also 0).
void proc_GetRestDepositOut(const TDepositOutDto& request, TDepositOutPacketDto& response);
// "DEPOSIT_MOVE_REQUEST": the sending and the receiving party, price,
// depositPwd (enciphered), memo when set, then otpVerificationNo when above
// 0, else smsVerificationNo when above 0. The answer's ledger lines go to
// response.body.deposits.
void proc_GetRestDepositMove(const TDepositMoveRequest& request, TDepositMoveResponse& response);
// A ledger page under the request's serviceCode ("DEPOSIT_SEARCH_REQUEST" or
// "VIEW_DEPOSIT_SEARCH_REQUEST"); refused locally without one. When either
// date is empty both become the business day of now (06:00:00 to 06:00:00).
void proc_GetRestDepositLogSearch(const TDepositLogSearchRequest& request, TDepositLogSearchResponse& response);

// A balance push: the body's `deposits` into `deposits`, then the cached
// totals of the companies, riders and shops named in it, in one batch
// (every row or none).
void proc_SaveDbDepositChangeCallback(const ApiUtils::JsonObject& body, TDeposits& deposits);

// Readers. proc_GetDeposit leaves resultCode as it was; nothing for an
// absent object.
void proc_GetDeposit(const ApiUtils::JsonObject& object, TDepositDto& target);
// The deposit columns of the table's current row; a missing column gives an
// empty text or 0.
void proc_GetDsDeposit(const MemTable& table, TDepositDto& target);
// The `deposits` array of a move answer, one ledger line per element.
void proc_GetDepositLogs(const ApiUtils::JsonObject& object, TDepositLogList& target);
// One ledger line; supplyCost is not read.
void proc_GetDepositLog(const ApiUtils::JsonObject& object, TDepositLogDto& target);

}  // namespace DepositService
