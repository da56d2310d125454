#pragma once
// The start-up load: after each login the local cache is filled with the
// user's company, riders, shops, share settings, the other companies and the
// partner list, before the docked panels are made.

#include <QList>
#include <QString>
#include <functional>

#include "core/CustomDataTypeDto.h"

namespace InitService {

// A step of the start-up load that did not load: its request's serviceCode
// and the answer's header (resultCode empty when no answer came).
struct TInitFailure {
  QString serviceCode;
  THeader header;
};

// The six steps, sent together from workers while the calling thread waits
// for the last answer, so a dead server costs one time-out; a step whose
// result is not "0000" writes nothing and the others go on. U is
// loginStaff.company.no, K its kind:
//   1. "COMPANY_INFO_REQUEST" no = U: U's row deleted and the reply saved,
//      companyDispatchDeliverConfirmYn from its option pair, loginCompany
//      refilled from U's row when the reply is U;
//   2. "STAFF_SEARCH_REQUEST" for K "H"/"Q": every rider saved;
//   3. "SHOP_SEARCH_REQUEST" companyNo = U: every shop saved;
//   4. "COMPANY_SETTING_SHARES_INFO_REQUEST" companyNo = U for K "B"/"A":
//      every setting but U's saved;
//   5. "COMPANY_SEARCH_REQUEST" quarterNo = U for K "H"/"Q", else
//      branchNo = U: every company but U saved;
//   6. "PARTNER_LIST_REQUEST": the stored partner list replaced.
// The sender's time-outs bound every step. `afterCompany`, when given, runs
// on step 1's worker once it is done (what needs loginCompany goes out with
// the other steps), and is waited for too. Returns the steps that did not
// load, in the order above.
QList<TInitFailure> proc_GetRestInitSetInfo(const std::function<void()>& afterCompany = {});

}  // namespace InitService
