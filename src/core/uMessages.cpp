/*
 * Holds the subscriptions in a map from a message's class to a list of shared pointers, and
 * delivers a message by calling that list in a plain loop. Add appends, Remove marks and erases,
 * and Send walks a copy, so a listener may change the lists while it runs. The message constructor
 * at the end derives an error code from text.
 */
#include "uMessages.h"

#include <algorithm>

TMessageManager &TMessageManager::DefaultManager() {
  static TMessageManager manager;
  return manager;
}

int TMessageManager::Add(std::type_index Topic, std::function<void(const TMessage &)> Listener) {
  auto subscription = std::make_shared<TSubscription>();
  // The counter is shared by all topics and raised before use, so the first id is 1 and differs
  // from the 0 that SubscribeToMessage returns for an empty listener.
  subscription->Id = ++FLastId;
  subscription->Listener = std::move(Listener);
  FTopics[Topic].push_back(std::move(subscription));
  return FLastId;
}

void TMessageManager::Remove(std::type_index Topic, int Id) {
  auto topic = FTopics.find(Topic);
  if (topic == FTopics.end())
    return;
  auto &subscriptions = topic->second;
  auto it = std::find_if(subscriptions.begin(), subscriptions.end(),
                         [Id](const auto &subscription) { return subscription->Id == Id; });
  if (it == subscriptions.end())
    return;
  // A broadcast in progress still holds the subscription; the flag stops it being called.
  (*it)->Active = false;
  // The emptied list stays in the map, hence the test for an empty list in Send.
  subscriptions.erase(it);
}

void TMessageManager::Send(std::type_index Topic, const TMessage &Message) {
  auto topic = FTopics.find(Topic);
  if (topic == FTopics.end() || topic->second.empty())
    return;
  // Listeners may subscribe or unsubscribe while we go; work on a copy of the list.
  const TSubscriptions snapshot = topic->second;
  // The copied pointers keep a listener's function alive even if it unsubscribes itself during its
  // own call.
  for (const auto &subscription : snapshot)
    if (subscription->Active)
      subscription->Listener(Message);
}

int TMessageManager::Count(std::type_index Topic) const {
  auto topic = FTopics.find(Topic);
  return topic == FTopics.end() ? 0 : static_cast<int>(topic->second.size());
}

TCalculateMessage::TCalculateMessage(int ApiResponseCode, const QString &CalcResults,
                                     const QString &SentToCalc,
                                     TCalcMessageStatus CalcMessageStatus,
                                     const QString &ExceptionMsg)
    : FCalcResults(CalcResults), FCalcMessageStatus(CalcMessageStatus),
      FApiResponseCode(ApiResponseCode), FExceptionMsg(ExceptionMsg), FSentToCalc(SentToCalc) {
  // Without this match the code stays msecNone. The text searched for is case-sensitive.
  if (!ExceptionMsg.isEmpty() &&
      ExceptionMsg.contains(QLatin1String("<ErrorCode>ERROR_PLANT_SIZE_RATIO")))
    FCalcMessageErrorCode = msecERROR_PLANT_SIZE_RATIO;
}
