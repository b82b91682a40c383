#pragma once
// The local list of U-value competent members ("UCM.sqlite", table UCM) and the user's choice:
// the member id in the per-user settings ("QEL Common", "UCMID") and the member's API key in
// the credential store only. A key an earlier version left in the per-user settings
// ("UCMAPIKEY") is moved into the store and removed there on first read.
//
// The list always starts with the placeholder member (id -1, no name, no number); the stored
// members follow in the order the database gives them.

#include <QString>
#include <memory>
#include <stdexcept>
#include <vector>

// Credential-store key of the member's API key.
inline constexpr const char *SecretKeyUvalueCompetentMemberApiKey = "UvalueCompetentMemberApiKey";

class EUvalueCompetentMembers : public std::runtime_error {
public:
  explicit EUvalueCompetentMembers(const QString &Message)
      : std::runtime_error(Message.toStdString()) {}
};

class TUvalueComnpetentMember {
public:
  TUvalueComnpetentMember(int Id, const QString &MembershipNumber, const QString &Name)
      : FId(Id), FMembershipNumber(MembershipNumber), FName(Name) {}
  int FId = -1;
  QString FMembershipNumber;
  QString FName;
};

class TdmUvalueCompetentMembers {
public:
  // Opens (or makes) "UCM.sqlite" in LocalDataPath; raises EUvalueCompetentMembers when the
  // database cannot be opened or its table made.
  explicit TdmUvalueCompetentMembers(const QString &LocalDataPath);
  ~TdmUvalueCompetentMembers();
  TdmUvalueCompetentMembers(const TdmUvalueCompetentMembers &) = delete;
  TdmUvalueCompetentMembers &operator=(const TdmUvalueCompetentMembers &) = delete;

  // The member whose id is the stored one, else the placeholder.
  TUvalueComnpetentMember *GetSelectedMember() const;
  // Whether a real member (id 1 or more) of the list has the stored id.
  bool CheckUCM_IdInList() const;
  // Makes the file hold the list's members (the placeholder is not written), then reloads.
  void SaveAndCheck();
  void SetUCM_ID(int Value);
  // An empty key removes the stored one.
  void SetAPI_Key(const QString &Value);
  void LoadList();

  const QString &DatabaseFileName() const { return FDatabaseFileName; }
  int UCM_ID() const { return FUCM_ID; }
  const QString &API_Key() const { return FAPI_Key; }

  QString FLocalDataPath;
  int FUCM_ID = -1;
  std::vector<std::unique_ptr<TUvalueComnpetentMember>> FUvalueComnpetentMemberList;

private:
  void ReadApiKey();

  QString FAPI_Key;
  QString FDatabaseFileName;
  QString FConnectionName;
};

// Makes the application singleton hold one list for the common data folder.
void RegisterCompetentMembersHooks();
