#include "dbf/tdatabase.h"
#include "dbf/tdatabase_impl.h"

namespace dbf {

bool TDataBase::CreateIndex(const std::string&, const std::string&, const std::string&, bool) {
    impl_->last_error = "no index support";
    return false;
}

} // namespace dbf
