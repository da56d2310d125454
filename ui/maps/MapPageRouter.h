#pragma once
// What the console does with what the map page sends: the messages of its
// `app` object and its document title. Receivers are the open windows of
// their type (the address points TCompanyAddressLocationF, the shop editor
// TShopCreateF, the company regions TCompanyRegionF) that implement the
// receiver interfaces of ui/common/ports/MapControlPort.h; others are skipped.

#include <QString>

#include "dto/RegionDto.h"

namespace MapPageRouter {

// A point text "lng│lat": each field through the number filter cut to
// `decimals` places; a field that is no number, or is missing, gives 0.
TPointDto func_PointOfText(const QString& text, int decimals);

// One message of the page, its name compared exactly: true when it is one
// the console handles ("mousemove", "mouseclick", "centerChanged",
// "getCenter", "loadpolygon"), whether or not a receiver was open.
bool func_RouteMessage(const QString& name, const QString& text);

// A new document title: a point text of two values of at least 1 (6 places)
// goes to the open address points and shop editor; anything else is dropped.
void proc_TitleChanged(const QString& title);

}  // namespace MapPageRouter
