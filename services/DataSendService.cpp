/*
 * Sends data of a given kind to chosen companies, staff members and shops in a single request, and
 * refuses the call when receivers, kind or data are missing.
 */
#include "services/DataSendService.h"

#include "services/ServiceFrame.h"

using namespace ServiceFrame;

namespace DataSendService {

void proc_SaveRestDataSend(TDataSendRequest request, TDataSendResponse& response) {
  const TDataSendForm& q = request.body;
  // One filled list is enough: shopNos holding just 5, with the other two empty, passes this part.
  if ((q.companyNos.isEmpty() && q.staffNos.isEmpty() && q.shopNos.isEmpty()) || q.kind.isEmpty() || q.data.isEmpty())
    return proc_Refuse(response.header, QStringLiteral("DATA_SEND_RESPONSE"), QString::fromUtf8(missingInfo));
  proc_Post({"DataSendService", "proc_SaveRestDataSend"}, QStringLiteral("DATA_SEND_REQUEST"),
            [&](TBody& body) {
              body.integers("companyNos", q.companyNos)
                  .integers("staffNos", q.staffNos)
                  .integers("shopNos", q.shopNos)
                  .text("kind", q.kind, TSend::Always)
                  .options("data", q.data, TSend::Always);
            },
            response.header);
}

}  // namespace DataSendService
