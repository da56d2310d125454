#pragma once
// The docked windows that follow the console's company selection (the
// companies ticked in the company hierarchy window): the docked company list
// rebuilds itself, the rider list and the order board re-read their view
// options before their local search runs again. Each window implements its
// part; the hierarchy window reaches the open ones by their type.
//
//   proc_FollowCompanySelection();  // after the hierarchy window stored a new selection

class ICompanySelectionList {
 public:
  virtual ~ICompanySelectionList() = default;
  // Rebuilds the list from the cache (0: the whole list).
  virtual void proc_CompanySearch(int companyNo) = 0;
};

class IViewOptionsInit {
 public:
  virtual ~IViewOptionsInit() = default;
  // Reads the view options (and the company choice) again.
  virtual void proc_Init() = 0;
};

// After a change of the stored selection, each only when open: the docked
// company list rebuilt; the rider list's options re-read and its list run
// again; the order board's the same.
void proc_FollowCompanySelection();
