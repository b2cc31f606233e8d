// The entities of the "ReportSqlite" object model, declared by the stores that own them.
// A store that gains an attribute adds it here; existing files gain the column when they
// are next opened.
#include "foundation/ManagedObjectModel.h"

void declareReportSqliteEntities(ManagedObjectModel& model) {
    using T = AttributeType;
    // Family members of every account that signed in on the phone.
    model.addEntity({"PersonEntity",
                     {{"personId", T::String},
                      {"name", T::String},
                      {"sex", T::Integer16},
                      {"age", T::Integer16},
                      {"relation", T::String},
                      {"personHYBH", T::String},
                      {"personGXBH", T::String},
                      {"personCSNY", T::String}}});
    // Exam institutions named on typed-in or photographed reports.
    model.addEntity({"InstitutionEntity", {{"institutionId", T::String}, {"name", T::String}}});
    // Heads of typed-in and photographed reports: member, kind (1 typed-in, 2 photographed,
    // 3 template of another kind), exam date, institution and when the record was made.
    model.addEntity({"PersonPhysicalReportEntity",
                     {{"reportId", T::String},
                      {"personId", T::String},
                      {"reportHYBH", T::String},
                      {"reportType", T::Integer16},
                      {"physicalDate", T::String},
                      {"createDate", T::String},
                      {"medicalInstitutions", T::String}}});
    // The pictures of photographed reports, one object per picture.
    model.addEntity({"PhsicalImageEntity",
                     {{"reportId", T::String},
                      {"name", T::String},
                      {"url", T::String},
                      {"imagePath", T::String},
                      {"imageMD5", T::String},
                      {"d_upload_type", T::Integer32},
                      {"d_reserve1", T::String},
                      {"d_reserve2", T::String},
                      {"d_reserve3", T::String},
                      {"d_reserve4", T::String}}});
    // The thirteen measured values of a typed-in report.
    model.addEntity({"PhysicalTxtEntity",
                     {{"physicalId", T::String},
                      {"reportId", T::String},
                      {"height", T::String},
                      {"weight", T::String},
                      {"systolicBlood", T::String},
                      {"diastolicBlood", T::String},
                      {"heartRate", T::String},
                      {"triglyceride", T::String},
                      {"totalCholesterol", T::String},
                      {"redBloodCount", T::String},
                      {"hemoglobin", T::String},
                      {"uricAcid", T::String},
                      {"totalBilirubin", T::String},
                      {"alanineAminotransferase", T::String},
                      {"fastingBloodGlucose", T::String}}});
    // The fixed relation list; nothing is ever written to it.
    model.addEntity({"RelationEntity", {{"relationId", T::String}, {"name", T::String}}});
}
