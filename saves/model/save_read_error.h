#pragma once

#include "engine/json/json_read_error.h"

namespace saves {

// A save document that does not fit the model. Its path says where ("Wallet.accounts[0].amount"),
// empty for the whole document.
using SaveReadError = engine::JsonReadError;

}  // namespace saves
