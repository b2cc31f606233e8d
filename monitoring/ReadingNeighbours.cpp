#include "monitoring/ReadingNeighbours.h"

#include "platform/ui/NavigationController.h"

void ReadingNeighbours::openConsultation(pf::ViewController& page) { (void)page; }

void ReadingNeighbours::openDeviceCatalogue(pf::ViewController& page) { (void)page; }
