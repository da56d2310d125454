/*
 * Turns the ticks of a deposit-kind check list into the codes a search sends and the caption the
 * list shows. Two constant tables pair check item names with kind codes, one for each screen, and
 * are handed out as spans so that the caller picks the table that fits its list. The filter
 * function walks that table, asks the list about each item by name, and lets the all item or an
 * empty result override what was gathered. No state is kept between calls.
 */
#include "ui/statistics/TotalKinds.h"

#include "widgets/CheckDropDown.h"

namespace {

// The names are looked up in the list as plain text, so they must match its check items letter for
// letter; a name the list lacks is passed over without a message. No code stands under two items
// of this table, which matters because func_KindFilter joins the code lists without removing
// duplicates.
constexpr TKindItem ledgerKinds[] = {
    {"ci_depositLogInPrice", "IP,IF,IFT"},
    {"ci_depositLogPgPrice", "GD,GF,GFT"},
    {"ci_depositLogOutPrice", "OP,OF,OFT"},
    {"ci_depositLogMovePrice", "MV"},
    {"ci_depositLogPaymentChanagePrice", "TC,PC"},
    {"ci_depositLogDeliveryFee", "DF,DT"},
    {"ci_depositLogDeliveryNetFee", "DNF"},
    {"ci_depositLogDeliverWithholding", "DW"},
    {"ci_companyShareFee", "CSF,CST"},
    {"ci_taxFee", "TF,TFT"},
    {"ci_companyParentFee", "CPF,CPT"},
    {"ci_depositLogTaxReturn", "TXR,DWR"},
    {"ci_depositLogShopBalanceFee", "BAD,BDT,BAM,BMT,BAA,BAT,CF,CFT,PBM,PMT"},
    {"ci_depositLogEmploymentInsurance", "EI"},
    {"ci_depositLogIndustrialInsurance", "II"},
    {"ci_depositLogEmploymentInsuranceReturn", "EIR"},
    {"ci_depositLogIndustrialInsuranceReturn", "IIR"},
    {"ci_depositLogDeliverWithholdingQuarter", "DWQ"},
    {"ci_depositLogPaybackPrice", "PB"},
    {"ci_depositLogCostOutFee", "COP,COT,COB,COX"},
    {"ci_depositLogCostCallFee", "CCP,CCT,CCB,CCX"},
    {"ci_depositLogProductPrice", "POP,POT"},
    {"ci_depositLogEmploymentInsuranceReturnQuarter", "EIQ"},
    {"ci_depositLogIndustrialInsuranceReturnQuarter", "IIQ"},
    {"ci_depositLogTaxReturnQuarter", "TXQ"},
    {"ci_depositLogAll", ""},
    // As on the deposit statistics: without codes, ticking it alone would
    // show every kind.
    {"ci_depositLogCompanyDeliverBalanceFee", "BFD,BFB"},
};

// Here PBM and PMT have an item of their own, while the ledger's table counts them under its shop
// balance item. A change to one table therefore can't simply be copied to the other.
constexpr TKindItem totalsKinds[] = {
    {"ci_totalDepositLogInPrice", "IP,IF,IFT"},
    {"ci_totalDepositLogPgPrice", "GD,GF,GFT"},
    {"ci_totalDepositLogOutPrice", "OP,OF,OFT"},
    {"ci_totalDepositLogMovePrice", "MV"},
    {"ci_totalDepositLogPaymentChanagePrice", "TC,PC"},
    {"ci_totalDepositLogDeliveryFee", "DF,DT"},
    {"ci_totalDepositLogDeliveryNetFee", "DNF"},
    {"ci_totalDepositLogDeliverWithholding", "DW"},
    {"ci_totalCompanyShareFee", "CSF,CST"},
    {"ci_totalTaxFee", "TF,TFT"},
    {"ci_totalCompanyParentFee", "CPF,CPT"},
    {"ci_totalDepositLogTaxReturn", "TXR,DWR"},
    {"ci_totalDepositLogShopBalanceFee", "BAD,BDT,BAM,BMT,BAA,BAT,CF,CFT"},
    {"ci_totalDepositLogCompanyDeliverBalanceFee", "BFD,BFB"},
    {"ci_totalDepositLogPayBackManage", "PBM,PMT"},
    {"ci_totalDepositLogEmploymentInsurance", "EI"},
    {"ci_totalDepositLogIndustrialInsurance", "II"},
    {"ci_totalDepositLogEmploymentInsuranceReturn", "EIR"},
    {"ci_totalDepositLogIndustrialInsuranceReturn", "IIR"},
    {"ci_totalDepositLogDeliverWithholdingQuarter", "DWQ"},
    {"ci_totalDepositLogPaybackPrice", "PB"},
    {"ci_totalDepositLogCostOutFee", "COP,COT,COB,COX"},
    {"ci_totalDepositLogCostCallFee", "CCP,CCT,CCB,CCX"},
    {"ci_totalDepositLogProductPrice", "POP,POT"},
    {"ci_totalDepositLogEmploymentInsuranceReturnQuarter", "EIQ"},
    {"ci_totalDepositLogIndustrialInsuranceReturnQuarter", "IIQ"},
    {"ci_totalDepositLogTaxReturnQuarter", "TXQ"},
    {"ci_totalDepositLogAll", ""},
};

}  // namespace

std::span<const TKindItem> func_LedgerKindItems() { return ledgerKinds; }
std::span<const TKindItem> func_TotalsKindItems() { return totalsKinds; }

TKindFilter func_KindFilter(const CheckDropDown& list, std::span<const TKindItem> table, const char* allItem) {
  TKindFilter filter;
  QStringList captions;
  for (const TKindItem& k : table) {
    const int index = list.itemIndex(QString::fromLatin1(k.item));
    if (index < 0 || !list.itemChecked(index)) continue;
    captions << list.itemCaption(index);
    // Splitting an empty text would yield one empty code, and the check for "no codes" below would
    // then fail.
    if (*k.codes) filter.codes << QString::fromLatin1(k.codes).split(u',');
  }
  const int all = list.itemIndex(QString::fromLatin1(allItem));
  // Ticking the ledger's first two items gives IP,IF,IFT,GD,GF,GFT and both captions joined by a
  // comma. With the all item ticked as well, the codes gathered so far are dropped again and only
  // its caption remains; if the list has no such item, the caption is empty.
  if ((all >= 0 && list.itemChecked(all)) || filter.codes.isEmpty()) {
    filter.codes.clear();
    filter.caption = all >= 0 ? list.itemCaption(all) : QString();
  } else {
    filter.caption = captions.join(u',');
  }
  return filter;
}
