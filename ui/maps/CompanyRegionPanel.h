#pragma once
// What the map window asks of the company regions docked in its " 구역설정"
// panel: a map type change unticks "구역 전체 표시" and "구역 그리기, 수정
// 적용"; the panel's pin allows drawing (pinned) or stops it (unpinned: the
// drawing box unticked and disabled, "입 력" disabled). A window without the
// interface is skipped.

class ICompanyRegionPanel {
 public:
  virtual ~ICompanyRegionPanel() = default;
  virtual void proc_MapTypeChanged() = 0;
  virtual void proc_SetDrawingAllowed(bool allowed) = 0;
};
