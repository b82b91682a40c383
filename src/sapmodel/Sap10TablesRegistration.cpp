/*
 * Plugs the concrete SAP 10 classes into two sets of replaceable functions: the hooks by which
 * TQelSingle makes and frees its fuel list and heating objects, and the seams by which product
 * records are made, freed and read as text or plain fields. Registration only stores functions;
 * tables are read later, when the singleton calls its hooks. The heating objects take the fuel
 * list that the application context holds at that moment, so the fuel list has to be made first.
 * What a function here makes with new is freed by the delete of its partner.
 */
#include "Sap10TablesRegistration.h"

#include "ProductRecordFields.h"
#include "SAP10HeatingObjects.h"
#include "Sap10FuelList.h"
#include "Sap10ProductRecords.h"
#include "SapTablesContext.h"
#include "uBoilerMakerRecord.h"
#include "uMVHRDuctRecord.h"
#include "uPromptService.h"
#include "uQelSingle.h"
#include "uSapModelSeams.h"
#include "udmQelLogging.h"

#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcSap10Tables, "vuv.sapmodel.sap10tables")

namespace {

void ReportTableError(const QString &Text) {
  // QString is streamed in quotes with its special characters escaped; noquote keeps file paths in
  // the message readable.
  qCWarning(lcSap10Tables).noquote() << Text;
  // The event log may not be there yet: the message below still tells the user.
  LogEventQuietly(QStringLiteral("SAP 10 table not loaded"), Text, eltError);
  PromptError(Text);
}

// Failure can come in two stages: creation reports through the error text, reading through
// EFOpenError. Either way the user is told and the object is still returned, so the program starts
// with whatever was loaded.
TSAP10HeatingObjects *NewHeatingObjects() {
  QString error;
  std::unique_ptr<TSAP10HeatingObjects> objects =
      TSAP10HeatingObjects::CreateTolerant(TSapTablesContext::Application().FuelList(), error);
  if (!error.isEmpty())
    ReportTableError(error);
  // Only a file that cannot be opened is tolerated. Another exception leaves this function, and
  // the unique_ptr frees the half-read objects on the way out.
  try {
    objects->ReadHeatingSAP10();
  } catch (const EFOpenError &e) {
    ReportTableError(QString::fromUtf8(e.what()));
  }
  return objects.release();
}

// Sets the three functions that look the same for each record type. TableStr and OriginalStr are
// left to the caller, because some records hold them as fields and others as methods.
template <class T> void RegisterRecord() {
  auto &seam = TObjectSeam<T>::Get();
  seam.CreateBlank = [] { return new T(); };
  // The caller owns the record and gives it back through Free; an empty result from
  // CreateProductRecordOrLog arrives as null.
  seam.CreateFrom = [](const QString &table, const QString &line) -> T * {
    return CreateProductRecordOrLog<T>(table, line).release();
  };
  seam.Free = [](T *p) { delete p; };
}

// Makers are built from the line alone. No blank maker is made: a dwelling's maker stays nil
// until a product is chosen, which is what its summaries take for "no product chosen" (a blank
// product record has index 0, not the -1 that the validation looks for).
void RegisterMakerRecord() {
  auto &seam = TObjectSeam<TBoilerMaker2005>::Get();
  seam.CreateBlank = nullptr;
  seam.CreateFrom = [](const QString &, const QString &line) { return new TBoilerMaker2005(line); };
  seam.Free = [](TBoilerMaker2005 *p) { delete p; };
  // No table name is given for a maker, which loses nothing here because CreateFrom ignores its
  // table argument.
  seam.TableStr = [](const TBoilerMaker2005 *) { return QString(); };
  seam.OriginalStr = [](const TBoilerMaker2005 *p) { return p->OriginalStr; };
}

// Fills the five fields common to the product types; ID, Efficiency and Name keep their defaults
// unless the caller sets them.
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
  // The control record offers its texts through methods, not fields, hence the calls here.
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
  RegisterRecord<TMVHRDuct_2012>();
  TObjectSeam<TMVHRDuct_2012>::Get().TableStr = [](const TMVHRDuct_2012 *p) { return p->TableStr; };
  TObjectSeam<TMVHRDuct_2012>::Get().OriginalStr = [](const TMVHRDuct_2012 *p) {
    return p->OriginalStr;
  };
  RegisterMakerRecord();

  TProductFieldSeams &fields = ProductFieldSeams();
  fields.BoilerFields = [](const TBoilerSap10 *b) {
    TProductFields f = FieldsOf(b->Manu, b->Brand, b->Model, b->Quaifier, b->Index);
    f.ID = b->ID;
    // The efficiency shown for a boiler is its winter space-heating value; the other record types
    // leave this field at its default.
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
  fields.BoilerMakerFields = [](const TBoilerMaker2005 *m) {
    TProductFields f;
    f.Name = m->Name;
    f.Index = m->Index;
    return f;
  };
  fields.DuctIndex = [](const TMVHRDuct_2012 *m) { return m->Index; };
}

void RegisterSapTablesWithQelSingle() {
  RegisterSapTableSeams();
  // Works on a copy of the current hooks and replaces four of them, so hooks set elsewhere for
  // other subsystems survive.
  TQelSingle::TSubsystemHooks hooks = TQelSingle::SubsystemHooks();
  hooks.NewFuelList = [] { return new TSap10FuelList(); };
  hooks.FreeFuelList = [](TSap10FuelList *p) { delete p; };
  hooks.NewHeatingObjects = [] { return NewHeatingObjects(); };
  hooks.FreeHeatingObjects = [](TSAP10HeatingObjects *p) { delete p; };
  TQelSingle::SetSubsystemHooks(hooks);
}
