/*
 * Runs the installDoors of each subsystem in turn, which is what lets one subsystem reach another
 * through its doors. The shell code that starts the application needs only this one call.
 */
#include "app/InstallDoors.h"

#include "account/AccountDoorsImpl.h"
#include "chat/ChatDoorsImpl.h"
#include "community/circles/CirclesDoorsImpl.h"
#include "community/members/MembersDoorsImpl.h"
#include "consultation/ConsultationDoorsImpl.h"
#include "devices/DevicesDoorsImpl.h"
#include "diet/DietDoorsImpl.h"
#include "encyclopedia/EncyclopediaDoorsImpl.h"
#include "family/FamilyDoorsImpl.h"
#include "monitoring/MonitoringDoorsImpl.h"
#include "news/NewsDoorsImpl.h"
#include "personal/PersonalDoorsImpl.h"
#include "plans/PlansDoorsImpl.h"
#include "reports/archive/ArchiveDoorsImpl.h"
#include "reports/clinical/ClinicalDoorsImpl.h"
#include "reports/entry/EntryDoorsImpl.h"
#include "reports/reading/ReadingDoorsImpl.h"

namespace app_doors {

// The calls stand in alphabetical order of their namespaces. A new subsystem needs both its
// include above and its call here. There is no guard against a second run, so repeating it is
// harmless only as long as each installDoors can itself be repeated.
void installAll() {
    account_doors::installDoors();
    archive_doors::installDoors();
    chat_doors::installDoors();
    circles_doors::installDoors();
    clinical_doors::installDoors();
    consultation_doors::installDoors();
    devices_doors::installDoors();
    diet_doors::installDoors();
    encyclopedia_doors::installDoors();
    entry_doors::installDoors();
    family_doors::installDoors();
    members_doors::installDoors();
    monitoring_doors::installDoors();
    news_doors::installDoors();
    personal_doors::installDoors();
    plans_doors::installDoors();
    reading_doors::installDoors();
}

}  // namespace app_doors
