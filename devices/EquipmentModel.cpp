/*
 * Gives access to a record's two sets of key fields by number, resets and copies records, and
 * supplies the built-in products. clearDevice works through clearKey, which in turn clears the
 * strings that key() points at. catalogue builds new records on each call, so a caller may change
 * its list without affecting another's.
 */
#include "devices/EquipmentModel.h"

// The pointers refer to this record's own strings: writing through them changes the record, and
// they must not be used once it is destroyed or a vector has moved it elsewhere.
EquipmentModel::Key EquipmentModel::key(int number) {
    if (number == 1)
        return {&firstPerson, &firstPersonName, &firstPersonImageURL, &firstPersonRelation, &firstPersonUsed};
    return {&secondPerson, &secondPersonName, &secondPersonImageURL, &secondPersonRelation, &secondPersonUsed};
}

void EquipmentModel::clearKey(int number) {
    Key k = key(number);
    for (std::string* field : {k.person, k.name, k.imageURL, k.relation, k.used}) field->clear();
}

// The product's facts and `connect` stay, so the record still names the same product and can take
// a new serial number.
void EquipmentModel::clearDevice() {
    SNCode.clear();
    time.clear();
    clearKey(1);
    clearKey(2);
}

EquipmentModel EquipmentModel::creatNewEquipmentModel(const EquipmentModel& model) {
    EquipmentModel copy = model;
    // A negative key count becomes 0 in the copy; 0, 1 and 2 pass through unchanged.
    if (copy.maxConnect < 0) copy.maxConnect = 0;
    return copy;
}

std::vector<EquipmentModel> EquipmentModel::catalogue() {
    // Serial number, last use, `connect` and the key fields are not set here, so they start out
    // empty in every product.
    EquipmentModel monitor;
    monitor.measureItem = "血压";
    monitor.maxConnect = 2;
    monitor.name = "优派云智血压计";
    monitor.equipmentDescription = "测量血压及脉搏,GPRS连接，支持双用户";
    monitor.connectStyle = "GPRS";
    monitor.image = "youpai_xueya_detail";
    monitor.detailImage = "youpaiyunzhi_bloodpressure_new";
    monitor.unit = "mmHg";
    monitor.manufacturerName = "深圳优派云智科技有限公司";
    monitor.manufacturerID = "5";
    monitor.equipmentStyleID = "1";
    monitor.Version = "A-223";
    monitor.VersionID = "6";
    monitor.equipmentID = "4";

    EquipmentModel meter;
    meter.measureItem = "血糖";
    meter.maxConnect = 1;
    meter.name = "优派云智血糖仪";
    meter.equipmentDescription = "测量血糖浓度,GPRS连接";
    meter.connectStyle = "GPRS";
    meter.image = "youpaiyunzhi_xuetang";
    meter.detailImage = "youpaiyunzhi_bloodsugar_new";
    meter.unit = "mmol/L";
    meter.manufacturerName = "深圳优派云智科技有限公司";
    meter.manufacturerID = "5";
    meter.equipmentStyleID = "3";
    meter.Version = "G-427G";
    meter.VersionID = "5";
    meter.equipmentID = "3";

    // Starts as a copy of `meter`, so what is not set below is shared: measured item, one key,
    // description, connection style, unit and style number "3". A change to those above reaches
    // this product too.
    EquipmentModel cloudMeter = meter;
    cloudMeter.name = "达悦云端血糖仪";
    cloudMeter.image = "new_dayueyunduan_xuetang";
    cloudMeter.detailImage = "new_kenuo_coverpage";
    cloudMeter.manufacturerName = "珠海柯诺医疗科技有限公司";
    cloudMeter.manufacturerID = "4";
    cloudMeter.Version = "达悦diacheck-710";
    cloudMeter.VersionID = "7";
    cloudMeter.equipmentID = "5";

    return {monitor, meter, cloudMeter};
}
