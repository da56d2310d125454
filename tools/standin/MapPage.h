#pragma once
// The stand-in's map page: one HTML file (map/ManageMap_v3.html) served on
// both map page paths under the partner base path, so the console's map
// window has a page to show in tests and in the demo. The page draws a plain
// grid with labelled markers and polygons, offers every page function of the
// console's protocol and keeps a record of each call in window.__mapStub.

#include <string>

namespace standin {

class StandIn;

// The partner base path: the first segment of the notice path
// ("/_morvane_partners").
std::string mapPageBasePath();
// The two page paths under it: the Naver one, then the Kakao one.
std::string naverMapPagePath();
std::string kakaoMapPagePath();
// The page file.
std::string mapPageFile();

// Serves the page with GET on both paths.
void serveMapPage(StandIn& server);

}  // namespace standin
