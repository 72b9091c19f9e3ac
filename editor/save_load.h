// F9: save the label being edited under a name, or load one of the list.
#pragma once

namespace morv {

void SaveOrLoad();

}  // namespace morv
