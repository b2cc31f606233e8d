#include "screens/OBBannersCell.h"
