#include "Sap10TablesRegistration.h"

#include "CommunityHeatingSystem.h"
#include "ProductRecordFields.h"
#include "SAP10HeatingObjects.h"
#include "Sap10FuelList.h"
#include "Sap10ProductRecords.h"
#include "uLogEvent.h"
#include "uPromptService.h"
#include "uQelSingle.h"
#include "uSapModelSeams.h"
#include "udmQelLogging.h"

#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcSap10Tables, "vuv.sapmodel.sap10tables")

namespace {

TQelSingle *Single() {
  return static_cast<TQelSingle *>(TSingleton::FindInstance(typeid(TQelSingle)));
}

TSap10FuelList *Fuels() {
  return Single() ? Single()->FuelList() : nullptr;
}
TSAP10HeatingObjects *Heating() {
  return Single() ? Single()->HeatingObjects() : nullptr;
}

void ReportTableError(const QString &Text) {
  qCWarning(lcSap10Tables).noquote() << Text;
  try {
    LogEvent(QStringLiteral("SAP 10 table not loaded"), Text, eltError);
  } catch (const std::exception &) {
    // No event log yet: the message below still tells the user.
  }
  PromptError(Text);
}

TSAP10HeatingObjects *NewHeatingObjects() {
  QString error;
  std::unique_ptr<TSAP10HeatingObjects> objects =
      TSAP10HeatingObjects::CreateTolerant(Fuels(), error);
  if (!error.isEmpty())
    ReportTableError(error);
  try {
    objects->ReadHeatingSAP10();
  } catch (const EFOpenError &e) {
    ReportTableError(QString::fromUtf8(e.what()));
  }
  return objects.release();
}

template <class T> void RegisterRecord() {
  auto &seam = TObjectSeam<T>::Get();
  seam.CreateBlank = [] { return new T(); };
  seam.CreateFrom = [](const QString &table, const QString &line) -> T * {
    return CreateProductRecordOrLog<T>(table, line).release();
  };
  seam.Free = [](T *p) { delete p; };
}

TProductFields FieldsOf(const QString &manu, const QString &brand, const QString &model,
                        const QString &qualifier, int index) {
  TProductFields f;
  f.Manufacturer = manu;
  f.Brand = brand;
  f.Model = model;
  f.Qualifier = qualifier;
  f.Index = index;
  return f;
}

} // namespace

void RegisterSapTableSeams() {
  RegisterRecord<TFGHR>();
  TObjectSeam<TFGHR>::Get().TableStr = [](const TFGHR *p) { return p->TableStr; };
  TObjectSeam<TFGHR>::Get().OriginalStr = [](const TFGHR *p) { return p->OriginalStr; };
  RegisterRecord<TBoilerSap10>();
  TObjectSeam<TBoilerSap10>::Get().TableStr = [](const TBoilerSap10 *p) { return p->TableStr; };
  TObjectSeam<TBoilerSap10>::Get().OriginalStr = [](const TBoilerSap10 *p) {
    return p->OriginalStr;
  };
  RegisterRecord<THeatingControlSAP10>();
  TObjectSeam<THeatingControlSAP10>::Get().TableStr = [](const THeatingControlSAP10 *p) {
    return p->TableStr();
  };
  TObjectSeam<THeatingControlSAP10>::Get().OriginalStr = [](const THeatingControlSAP10 *p) {
    return p->OriginalStr();
  };
  RegisterRecord<TCentralMEV_MVHR_SAP10>();
  TObjectSeam<TCentralMEV_MVHR_SAP10>::Get().TableStr = [](const TCentralMEV_MVHR_SAP10 *p) {
    return p->TableStr;
  };
  TObjectSeam<TCentralMEV_MVHR_SAP10>::Get().OriginalStr = [](const TCentralMEV_MVHR_SAP10 *p) {
    return p->OriginalStr;
  };
  RegisterRecord<TDeCentralMEV_SAP10>();
  TObjectSeam<TDeCentralMEV_SAP10>::Get().TableStr = [](const TDeCentralMEV_SAP10 *p) {
    return p->TableStr;
  };
  TObjectSeam<TDeCentralMEV_SAP10>::Get().OriginalStr = [](const TDeCentralMEV_SAP10 *p) {
    return p->OriginalStr;
  };
  RegisterRecord<THeatPumpSAP10>();
  TObjectSeam<THeatPumpSAP10>::Get().TableStr = [](const THeatPumpSAP10 *p) { return p->TableStr; };
  TObjectSeam<THeatPumpSAP10>::Get().OriginalStr = [](const THeatPumpSAP10 *p) {
    return p->OriginalStr;
  };

  auto &community = TObjectSeam<TCommunityHeatingSystem>::Get();
  community.CreateBlank = [] { return new TCommunityHeatingSystem(); };
  community.Free = [](TCommunityHeatingSystem *p) { delete p; };
  community.Clone = [](TCommunityHeatingSystem *target, const TCommunityHeatingSystem *source) {
    target->Clone(*source);
  };
  community.Clear = [](TCommunityHeatingSystem *p) { p->Clear(); };

  auto &blankSystem = TObjectSeam<TSAP10HeatingSystem>::Get();
  blankSystem.CreateBlank = [] { return new TSAP10HeatingSystem(); };
  blankSystem.Free = [](TSAP10HeatingSystem *p) { delete p; };

  TSap10TableSeams &tables = Sap10TableSeams();
  tables.FuelByCode = [](int code) -> TSap10Fuel * {
    return Fuels() ? Fuels()->GetFuel(code) : nullptr;
  };
  tables.FuelIsGasOrOil = [](const TSap10Fuel *fuel) {
    return fuel && (fuel->FuelGroup() == id_Gas || fuel->FuelGroup() == id_Oil);
  };
  tables.UndefinedHeatingGroup = []() -> TSAP10HeatingGroup * {
    return Heating() ? Heating()->HeatingGroups()->UndefinedHeatingGroup() : nullptr;
  };
  tables.HeatingSystemByCode = [](const TSAP10HeatingGroup *group,
                                  int code) -> TSAP10HeatingSystem * {
    if (!Heating())
      return nullptr;
    return Heating()->FindHeatingSystem(
        code, group ? group->HeatingSystemGroup()
                    : TSAPHeatingSystemGroup::id_UndefinedHeatingSystemGroup);
  };
  tables.NoneControlType = []() -> TSAP10ControlType * {
    return Heating() ? Heating()->ControlTypes()->ControlTypeNone() : nullptr;
  };
  // The group's own code (0..10) that the dwelling rules compare (6 storage heaters, 3 and 4
  // heat pumps), not the lodgement number GroupCode, which is one more.
  tables.HeatingGroupNumber = [](const TSAP10HeatingGroup *group) {
    return group ? int(group->HeatingSystemGroup()) : 0;
  };
  tables.IsWetGroup = [](const TSAP10HeatingGroup *group) { return group && group->IsWet(); };
  tables.HeatingSystemName = [](const TSAP10HeatingSystem *system) {
    return system ? system->SystemName() : QString();
  };
  tables.SubGroupName = [](const TSAP10HeatingSystem *system) {
    return system ? system->SubGroup()->SubGroupName() : QString();
  };
  tables.IsCPSUSubGroup = [](const TSAP10HeatingSystem *system) {
    return system && system->SubGroup()->isCPSUBoiler();
  };
  tables.SetWaterHeatingOnly = [](TCommunityHeatingSystem *system) {
    if (system)
      system->SetCommunityHeatingUse(chuWaterHeatingOnly);
  };

  TProductFieldSeams &fields = ProductFieldSeams();
  fields.BoilerFields = [](const TBoilerSap10 *b) {
    TProductFields f = FieldsOf(b->Manu, b->Brand, b->Model, b->Quaifier, b->Index);
    f.ID = b->ID;
    f.Efficiency = b->getSpaceEfficiency(id_Winter);
    return f;
  };
  fields.HeatPumpFields = [](const THeatPumpSAP10 *h) {
    return FieldsOf(h->Manu, h->Brand, h->Model, h->Quaifier, h->Index);
  };
  fields.CentralMEVFields = [](const TCentralMEV_MVHR_SAP10 *m) {
    return FieldsOf(m->ManuName, m->Brand, m->Model, m->Quaifier, m->Index);
  };
  fields.DeCentralMEVFields = [](const TDeCentralMEV_SAP10 *m) {
    return FieldsOf(m->ManuName, m->Brand, m->Model, m->Quaifier, m->Index);
  };
}

void RegisterSapTablesWithQelSingle() {
  RegisterSapTableSeams();
  TQelSingle::TSubsystemHooks hooks = TQelSingle::SubsystemHooks();
  hooks.NewFuelList = [] { return new TSap10FuelList(); };
  hooks.FreeFuelList = [](TSap10FuelList *p) { delete p; };
  hooks.NewHeatingObjects = [] { return NewHeatingObjects(); };
  hooks.FreeHeatingObjects = [](TSAP10HeatingObjects *p) { delete p; };
  TQelSingle::SetSubsystemHooks(hooks);
}
