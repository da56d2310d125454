#include "tools/standin/MapPage.h"

#include "core/Constants.h"
#include "tools/standin/StandIn.h"

namespace standin {

std::string mapPageBasePath() {
  const std::string notice = Constants::noticePath;
  // Searching from index 1 skips the leading slash; without a second slash the whole path is kept.
  return notice.substr(0, notice.find('/', 1));
}

std::string naverMapPagePath() { return mapPageBasePath() + "/open-api/naver/ManageMap_v3.php"; }
std::string kakaoMapPagePath() { return mapPageBasePath() + "/open-api/kakao/ManageMap_v3.php"; }

std::string mapPageFile() { return TARSEL_STANDIN_MAP_PAGE; }

void serveMapPage(StandIn& server) {
  for (const std::string& path : {naverMapPagePath(), kakaoMapPagePath()})
    server.route("GET", path, WebAnswer::fromFile(mapPageFile(), "text/html;charset=UTF-8"));
}

}  // namespace standin
