#include "app/OBBannersCell.h"
