#pragma once
#include <string_view>

class Pool;

// A pool template found by name once, for a caller that shows the same one at every hit (a skill's hit
// effect, the damage numbers): the name is looked up again only in another pool, or until the pool has
// it. `IndexIn` gives the index of the pool's `TemplateId`, -1 when it has no such template.
class KeptTemplate {
 public:
  int IndexIn(const Pool& pool, std::string_view name);

 private:
  int _poolId = 0;  // the instance id of the pool it was found in (0: none yet)
  int _index = -1;
};
