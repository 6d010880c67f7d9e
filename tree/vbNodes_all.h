// The whole syntax tree.
#pragma once

#include "tree/vbNodes.h"
#include "tree/vbNodes_defs.h"
#include "tree/vbNodes_exprs.h"
#include "tree/vbNodes_scopes.h"
#include "tree/vbNodes_stmts.h"
#include "tree/vbNodes_types.h"
