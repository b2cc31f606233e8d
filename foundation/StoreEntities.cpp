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
