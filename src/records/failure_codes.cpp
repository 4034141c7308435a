/*
 * Maps each failure code named in the switch to its printed name, such as "F6101" or "M6101", and
 * None to the empty string. Each name is returned as a view of a string literal, so a caller may
 * keep it for the whole run without copying it.
 */
#include "records/failure.hpp"

namespace wlm {

std::string_view failure_code_text(FailureCode code) {
  switch (code) {
    case FailureCode::None: return "";
    case FailureCode::F6100: return "F6100";
    case FailureCode::F6101: return "F6101";
    case FailureCode::F6102: return "F6102";
    case FailureCode::F6103: return "F6103";
    case FailureCode::F6104: return "F6104";
    case FailureCode::F6205: return "F6205";
    case FailureCode::F6206: return "F6206";
    case FailureCode::F6207: return "F6207";
    case FailureCode::F6302: return "F6302";
    case FailureCode::F6303: return "F6303";
    case FailureCode::F6407: return "F6407";
    case FailureCode::F6421: return "F6421";
    case FailureCode::F6422: return "F6422";
    case FailureCode::F6500: return "F6500";
    case FailureCode::F6501: return "F6501";
    case FailureCode::F6509: return "F6509";
    case FailureCode::F6510: return "F6510";
    case FailureCode::F6801: return "F6801";
    case FailureCode::F6802: return "F6802";
    case FailureCode::F6971: return "F6971";
    case FailureCode::F6972: return "F6972";
    case FailureCode::F6980: return "F6980";
    case FailureCode::F6981: return "F6981";
    case FailureCode::F6982: return "F6982";
    case FailureCode::F6983: return "F6983";
    case FailureCode::F6984: return "F6984";
    case FailureCode::F6986: return "F6986";
    case FailureCode::F6987: return "F6987";
    case FailureCode::F6988: return "F6988";
    case FailureCode::F6989: return "F6989";
    case FailureCode::F6990: return "F6990";
    case FailureCode::F6991: return "F6991";
    case FailureCode::M6101: return "M6101";
    case FailureCode::M6103: return "M6103";
    case FailureCode::M6104: return "M6104";
  }
  // Reached for any value that no case names, such as an integer cast to FailureCode outside the
  // enumerators; it gives the same empty name as None.
  return "";
}

}  // namespace wlm
