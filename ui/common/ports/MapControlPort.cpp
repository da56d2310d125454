/*
 * Gives access to the map window and reads a rider's cached position.
 */
#include "ui/common/ports/MapControlPort.h"

#include "localdb/DataUtils.h"
#include "services/CacheWriter.h"
#include "ui/common/ports/Windows.h"
#include "widgets/FormRegistry.h"

IMapControl* func_MapControl() { return func_FindFormAs<TMapControlF, IMapControl>(); }

TPointDto func_StaffPoint(qint32 staffNo) {
  TPointDto point;
  // Numbers of 0 or below never reach the database; the point stays as constructed.
  if (staffNo <= 0) return point;
  const auto t = DataUtils::func_DbSelect(CacheWriter::func_Select(
      QStringLiteral("t_staff"), {QStringLiteral("lng"), QStringLiteral("lat")},
      CacheWriter::TWhere().equals(QStringLiteral("no"), staffNo)));
  // A failed read is treated like a rider who is not cached.
  if (t && !t->isEmpty()) {
    t->first();
    point = {t->asFloat(QStringLiteral("lng")), t->asFloat(QStringLiteral("lat"))};
  }
  return point;
}
