#pragma once
// Withdrawal bank accounts and virtual deposit accounts: the account holder
// check, the account save after a verification, the virtual account's
// create, edit and remove, their readers, and bank names from the local
// settings.
//
// Account numbers and passwords leave through the field cipher and are never
// logged.

#include <QString>

#include "dto/BankDto.h"
#include "net/ApiUtils.h"

namespace BankService {

// "BANK_OWNER_REQUEST": bankCode and bankAccountNo (enciphered), both always.
void proc_GetRestBankOwner(const TBankDto& request, TBankPacketDto& response);
// "BANK_EDIT_REQUEST": owner (no partner), bankCode, bankAccountNo
// (enciphered), bankAccountOwner, then otpVerificationNo when above 0, else
// smsVerificationNo (also 0).
void proc_SaveRestBankEdit(const TBankDto& request, TBankPacketDto& response);
// The bank reply; the account number as it comes. Errors are dropped.
void proc_GetBank(const ApiUtils::JsonObject& object, TBankDto& target);

// The virtual account routines send the request's header.serviceCode as it
// is (an empty code goes out empty).
void proc_SetRestVbankCreate(const TVbankCreateRequest& request, TVbankCreateResponse& response);
void proc_SaveRestVbankEdit(const TVbankEditRequest& request, TVbankEditResponse& response);
void proc_SaveRestVbankRemove(const TVbankRemoveRequest& request, TVbankRemoveResponse& response);
// The virtual account of a record: vbankCode, vbankAccountNo,
// vbankAccountOwner, minAmount and the owner as the server reports it; the
// party fields are not read. Nothing for an absent object.
void proc_GetVbankInfo(const ApiUtils::JsonObject& object, TVbankDto& target);

// The bank code and name of a t_local_setting ("manager", "bankCode", code)
// row; `target` is left as it was for an empty code or no row.
void proc_GetDbBank(const QString& bankCode, TBankDto& target);
// The name of that row; empty for an empty code or no row.
QString func_GetDbBankName(const QString& bankCode);

}  // namespace BankService
