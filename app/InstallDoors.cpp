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

void installAll() {
    AccountDoors::install(account_doors::implementation());
    account_doors::observeServices();
    archive_doors::install(archive_doors::implementation());
    archive_doors::observeAccount();
    chat_doors::install(chat_doors::implementation());
    chat_doors::observeAccount();
    circles_doors::install(circles_doors::implementation());
    circles_doors::observeAccount();
    clinical_doors::install(clinical_doors::implementation());
    consultation_doors::install(consultation_doors::implementation());
    devices_doors::install(devices_doors::implementation());
    diet_doors::install(diet_doors::implementation());
    encyclopedia_doors::install(encyclopedia_doors::implementation());
    entry_doors::install(entry_doors::implementation());
    family_doors::install(family_doors::implementation());
    members_doors::install(members_doors::implementation());
    monitoring_doors::install(monitoring_doors::implementation());
    news_doors::install(news_doors::implementation());
    personal_doors::install(personal_doors::implementation());
    personal_doors::observeAccount();
    plans_doors::install(plans_doors::implementation());
    reading_doors::install(reading_doors::implementation());
}

}  // namespace app_doors
