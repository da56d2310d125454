#include "services/StaffService.h"

#include "services/ServiceFrameReader.h"

using namespace ServiceFrame;
using ApiUtils::JsonObject;

namespace StaffService {

void proc_GetStaffAbbr(const JsonObject& object, TStaffAbbrDto& target) {
  proc_Read(object, {"StaffService", "proc_GetStaffAbbr"}, [&](TReader& r) {
    r.integer("no", target.no)
        .text("id", target.id)
        .text("name", target.name)
        .boolean("connectedYn", target.connectedYn)
        .integer("connectedCount", target.connectedCount);
  });
}

}  // namespace StaffService
