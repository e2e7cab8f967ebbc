// Compiled with the include roots of engine/ only: the first include must be found, the
// second must not, since the engine sits below the reports.
#include "engine/task_table.h"
#include "report/task_report.h"
