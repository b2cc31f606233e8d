#pragma once
// The doors to the report archive's find screens, for the find screens of other report
// kinds that derive from them: by hospital account (SearchReportViewController) and by
// name (HealthCheckNameViewController).
#include "reports/archive/HealthCheckNameViewController.h"
#include "reports/archive/SearchReportViewController.h"
