/*
 * Answers which named arguments each tween event method takes and which type each value has. Build
 * fills one map per method, placed in an array under the method's enum number: Put adds the
 * method's own arguments and PutCommon those shared by launched tweens. Table builds this once and
 * hands out the same constant data afterwards. ArgumentsOf selects a method's map and TypeOf a
 * single key in it, and both report an unknown method or key as an ArgumentError.
 */
#include "tween/TweenParamTable.h"

#include <initializer_list>
#include <utility>

#include "engine/objects/Errors.h"
#include "tween/CTweenArgs.h"

using K = CTweenArgs;
using T = TweenArgType;
using M = TweenEventMethod;

namespace {

using Entry = std::pair<std::string_view, TweenArgType>;

// emplace never replaces an entry, so if a key is put twice into one map, the type given first
// stays. The key text is copied into the map, which therefore does not depend on the lists in
// Build.
void Put(TweenParamTable::ArgumentTypes& table, std::initializer_list<Entry> entries) {
    for (const auto& [key, type] : entries) table.emplace(std::string(key), type);
}

// The arguments every launched tween takes; `ease`, `loop`, `completeParam`
// and `realTime` drop the ones some methods do not take.
void PutCommon(TweenParamTable::ArgumentTypes& table, bool ease = true, bool loop = true, bool completeParam = true,
               bool realTime = true) {
    // With all flags on, this function puts 13 entries: the delay, eight for the messages and the
    // four optional ones. The punch and shake methods get 12, without the ease, and PlayClip gets
    // 9.
    Put(table, {{K::kDelay, T::Float}});
    if (ease) Put(table, {{K::kEase, T::EaseKind}});
    if (loop) Put(table, {{K::kLoop, T::LoopMode}});
    Put(table, {{K::kStartMessage, T::Text},
                {K::kStartMessageTarget, T::GameObject},
                {K::kStartMessageParam, T::Text},
                {K::kUpdateMessage, T::Text},
                {K::kUpdateMessageTarget, T::GameObject},
                {K::kUpdateMessageParam, T::Text},
                {K::kCompleteMessage, T::Text},
                {K::kCompleteMessageTarget, T::GameObject}});
    // Only the parameter of the complete message is optional; the message and its target are put
    // in for every caller.
    if (completeParam) Put(table, {{K::kCompleteMessageParam, T::Text}});
    if (realTime) Put(table, {{K::kRealTimeSteps, T::Bool}});
}

// Each method needs its own Put here. One that is left out keeps an empty map, so ArgumentsOf
// still succeeds for it but TypeOf throws for every key.
std::array<TweenParamTable::ArgumentTypes, TweenParamTable::kMethodCount> Build() {
    std::array<TweenParamTable::ArgumentTypes, TweenParamTable::kMethodCount> t;
    // The enum value is the array index and is not checked here, so the number of each method used
    // below must lie between 0 and kMethodCount - 1.
    auto at = [&t](M m) -> TweenParamTable::ArgumentTypes& { return t[static_cast<std::size_t>(m)]; };

    // The named list keeps its entries alive until Build returns, so several methods can be filled
    // from it. A change to such a list reaches all methods that share it.
    const std::initializer_list<Entry> audio = {
        {K::kSource, T::AudioSource}, {K::kVolume, T::Float}, {K::kPitch, T::Float}, {K::kDuration, T::Float}};
    Put(at(M::TweenAudioFrom), audio), PutCommon(at(M::TweenAudioFrom));
    Put(at(M::TweenAudioTo), audio), PutCommon(at(M::TweenAudioTo));
    // The methods whose names end in Follow get no PutCommon call: they take no delay, ease, loop
    // or messages, and asking TypeOf for one of those keys throws.
    Put(at(M::AudioFollow), audio);

    const std::initializer_list<Entry> fade = {{K::kAmount, T::Float}, {K::kDuration, T::Float}};
    Put(at(M::TweenFadeOverlayFrom), fade), PutCommon(at(M::TweenFadeOverlayFrom));
    Put(at(M::TweenFadeOverlayTo), fade), PutCommon(at(M::TweenFadeOverlayTo));

    // The colour can be given whole or by single channels. The table only lists what is accepted;
    // it does not say which argument wins when both are given.
    const std::initializer_list<Entry> color = {
        {K::kColor, T::Color},          {K::kColorR, T::Float},          {K::kColorG, T::Float},
        {K::kColorB, T::Float},         {K::kColorA, T::Float},          {K::kColorProperty, T::Text},
        {K::kIncludeChildren, T::Bool}, {K::kDuration, T::Float}};
    Put(at(M::TweenColorFrom), color), PutCommon(at(M::TweenColorFrom));
    Put(at(M::TweenColorTo), color), PutCommon(at(M::TweenColorTo));
    Put(at(M::ColorFollow), color);

    const std::initializer_list<Entry> alpha = {
        {K::kAlpha, T::Float}, {K::kAmount, T::Float}, {K::kIncludeChildren, T::Bool}, {K::kDuration, T::Float}};
    Put(at(M::TweenAlphaFrom), alpha), PutCommon(at(M::TweenAlphaFrom));
    Put(at(M::TweenAlphaTo), alpha), PutCommon(at(M::TweenAlphaTo));
    // Written out instead of using the shared list, because this method does not take kAmount.
    Put(at(M::FadeFollow), {{K::kAlpha, T::Float}, {K::kIncludeChildren, T::Bool}, {K::kDuration, T::Float}});

    const std::initializer_list<Entry> look = {{K::kLookTarget, T::PointChoice},
                                               {K::kLookAxis, T::Text},
                                               {K::kDuration, T::Float},
                                               {K::kSpeed, T::Float}};
    Put(at(M::TweenLookFrom), look), PutCommon(at(M::TweenLookFrom));
    Put(at(M::TweenLookAt), look), PutCommon(at(M::TweenLookAt));
    // The shared list without kSpeed; none of the Follow methods takes a speed.
    Put(at(M::LookFollow), {{K::kLookTarget, T::PointChoice}, {K::kLookAxis, T::Text}, {K::kDuration, T::Float}});

    // The relative moves take kAmount as a plain Vector3 and a kSpace, where the absolute ones
    // below take kPosition as a PointChoice and kIsLocal.
    const std::initializer_list<Entry> moveBy = {
        {K::kAmount, T::Vector3},         {K::kX, T::Float},
        {K::kY, T::Float},                {K::kZ, T::Float},
        {K::kFaceAlongPath, T::Bool},     {K::kLookTarget, T::PointChoice},
        {K::kTurnTime, T::Float},         {K::kLookAxis, T::Text},
        {K::kSpace, T::Space},            {K::kDuration, T::Float},
        {K::kSpeed, T::Float}};
    Put(at(M::TweenPositionAdd), moveBy), PutCommon(at(M::TweenPositionAdd));
    Put(at(M::TweenPositionBy), moveBy), PutCommon(at(M::TweenPositionBy));

    // The From and To moves are the only methods that take a path, along with kApproachPath and
    // kAheadFraction, which no other list contains.
    const std::initializer_list<Entry> moveTo = {
        {K::kPosition, T::PointChoice}, {K::kPath, T::PathChoice},       {K::kApproachPath, T::Bool},
        {K::kX, T::Float},              {K::kY, T::Float},               {K::kZ, T::Float},
        {K::kFaceAlongPath, T::Bool},   {K::kLookTarget, T::PointChoice}, {K::kTurnTime, T::Float},
        {K::kAheadFraction, T::Float},  {K::kLookAxis, T::Text},         {K::kIsLocal, T::Bool},
        {K::kDuration, T::Float},       {K::kSpeed, T::Float}};
    Put(at(M::TweenPositionFrom), moveTo), PutCommon(at(M::TweenPositionFrom));
    Put(at(M::TweenPositionTo), moveTo), PutCommon(at(M::TweenPositionTo));
    // Ten of the fourteen moveTo arguments: kPath, kApproachPath, kAheadFraction and kSpeed are
    // left out. An argument added to moveTo has to be added here as well if this method is to take
    // it.
    Put(at(M::MoveFollow), {{K::kPosition, T::PointChoice},
                            {K::kX, T::Float},
                            {K::kY, T::Float},
                            {K::kZ, T::Float},
                            {K::kFaceAlongPath, T::Bool},
                            {K::kLookTarget, T::PointChoice},
                            {K::kTurnTime, T::Float},
                            {K::kLookAxis, T::Text},
                            {K::kIsLocal, T::Bool},
                            {K::kDuration, T::Float}});

    Put(at(M::TweenPunchPosition), {{K::kPosition, T::PointChoice},
                                    {K::kAmount, T::Vector3},
                                    {K::kX, T::Float},
                                    {K::kY, T::Float},
                                    {K::kZ, T::Float},
                                    {K::kSpace, T::Space},
                                    {K::kLookTarget, T::PointChoice},
                                    {K::kTurnTime, T::Float},
                                    {K::kLookAxis, T::Text},
                                    {K::kDuration, T::Float}});
    // The false switches off kEase alone; the loop mode, the complete parameter and the real time
    // flag stay. The other punch methods and the shake methods make the same call.
    PutCommon(at(M::TweenPunchPosition), false);
    Put(at(M::TweenPunchRotation), {{K::kPosition, T::PointChoice},
                                    {K::kAmount, T::Vector3},
                                    {K::kX, T::Float},
                                    {K::kY, T::Float},
                                    {K::kZ, T::Float},
                                    {K::kSpace, T::Space},
                                    {K::kDuration, T::Float}});
    PutCommon(at(M::TweenPunchRotation), false);
    // Unlike the other two punch methods, this one has no kSpace. The scale methods further down
    // have none either.
    Put(at(M::TweenPunchScale), {{K::kPosition, T::PointChoice},
                                 {K::kAmount, T::Vector3},
                                 {K::kX, T::Float},
                                 {K::kY, T::Float},
                                 {K::kZ, T::Float},
                                 {K::kDuration, T::Float}});
    PutCommon(at(M::TweenPunchScale), false);

    const std::initializer_list<Entry> rotateBy = {{K::kAmount, T::Vector3}, {K::kX, T::Float},
                                                   {K::kY, T::Float},        {K::kZ, T::Float},
                                                   {K::kSpace, T::Space},    {K::kDuration, T::Float},
                                                   {K::kSpeed, T::Float}};
    Put(at(M::TweenRotationAdd), rotateBy), PutCommon(at(M::TweenRotationAdd));
    Put(at(M::TweenRotationBy), rotateBy), PutCommon(at(M::TweenRotationBy));
    // The target rotation is a PointChoice under kRotation, not a Vector3 under kAmount, so code
    // that stores or reads values must ask for the type by method and key, not guess it from a
    // similar method.
    const std::initializer_list<Entry> rotateTo = {{K::kRotation, T::PointChoice}, {K::kX, T::Float},
                                                   {K::kY, T::Float},              {K::kZ, T::Float},
                                                   {K::kIsLocal, T::Bool},         {K::kDuration, T::Float},
                                                   {K::kSpeed, T::Float}};
    Put(at(M::TweenRotationFrom), rotateTo), PutCommon(at(M::TweenRotationFrom));
    Put(at(M::TweenRotationTo), rotateTo), PutCommon(at(M::TweenRotationTo));
    // The same as rotateTo without kSpeed.
    Put(at(M::RotateFollow), {{K::kRotation, T::PointChoice},
                              {K::kX, T::Float},
                              {K::kY, T::Float},
                              {K::kZ, T::Float},
                              {K::kIsLocal, T::Bool},
                              {K::kDuration, T::Float}});

    const std::initializer_list<Entry> scaleBy = {{K::kAmount, T::Vector3}, {K::kX, T::Float},
                                                  {K::kY, T::Float},        {K::kZ, T::Float},
                                                  {K::kDuration, T::Float}, {K::kSpeed, T::Float}};
    Put(at(M::TweenScaleAdd), scaleBy), PutCommon(at(M::TweenScaleAdd));
    Put(at(M::TweenScaleBy), scaleBy), PutCommon(at(M::TweenScaleBy));
    const std::initializer_list<Entry> scaleTo = {{K::kScale, T::PointChoice}, {K::kX, T::Float},
                                                  {K::kY, T::Float},           {K::kZ, T::Float},
                                                  {K::kDuration, T::Float},    {K::kSpeed, T::Float}};
    Put(at(M::TweenScaleFrom), scaleTo), PutCommon(at(M::TweenScaleFrom));
    Put(at(M::TweenScaleTo), scaleTo), PutCommon(at(M::TweenScaleTo));
    Put(at(M::ScaleFollow), {{K::kScale, T::PointChoice},
                             {K::kX, T::Float},
                             {K::kY, T::Float},
                             {K::kZ, T::Float},
                             {K::kDuration, T::Float}});

    // Differs from the punch on position in two keys: it takes kFaceAlongPath and has no
    // kPosition.
    Put(at(M::TweenShakePosition), {{K::kAmount, T::Vector3},
                                    {K::kX, T::Float},
                                    {K::kY, T::Float},
                                    {K::kZ, T::Float},
                                    {K::kSpace, T::Space},
                                    {K::kFaceAlongPath, T::Bool},
                                    {K::kLookTarget, T::PointChoice},
                                    {K::kTurnTime, T::Float},
                                    {K::kLookAxis, T::Text},
                                    {K::kDuration, T::Float}});
    PutCommon(at(M::TweenShakePosition), false);
    Put(at(M::TweenShakeRotation), {{K::kAmount, T::Vector3},
                                    {K::kX, T::Float},
                                    {K::kY, T::Float},
                                    {K::kZ, T::Float},
                                    {K::kSpace, T::Space},
                                    {K::kDuration, T::Float}});
    PutCommon(at(M::TweenShakeRotation), false);
    Put(at(M::TweenShakeScale),
        {{K::kAmount, T::Vector3}, {K::kX, T::Float}, {K::kY, T::Float}, {K::kZ, T::Float}, {K::kDuration, T::Float}});
    PutCommon(at(M::TweenShakeScale), false);

    Put(at(M::PlayClip),
        {{K::kClip, T::AudioClip}, {K::kSource, T::AudioSource}, {K::kVolume, T::Float}, {K::kPitch, T::Float}});
    // The flags are positional, in the order ease, loop, completeParam, realTime. With all four
    // off, the delay, the start and update messages with their parameters, and the complete
    // message with its target remain. There is no kDuration among the method's own arguments
    // either.
    PutCommon(at(M::PlayClip), false, false, false, false);
    return t;
}

// Shared by the method and the key lookup, so callers handle one error type. The text after the
// colon tells them apart: a method number of -1 ends in "method -1", a missing argument in the key
// itself.
[[noreturn]] void ThrowKeyNotFound(std::string_view what) {
    throw engine::ArgumentError("The given key was not present in the dictionary: " + std::string(what));
}

}  // namespace

const std::array<TweenParamTable::ArgumentTypes, TweenParamTable::kMethodCount>& TweenParamTable::Table() {
    // Built on the first call; the language makes this initialisation happen once even when
    // several threads arrive together. References into the table stay valid until the program's
    // static objects are destroyed.
    static const auto table = Build();
    return table;
}

const TweenParamTable::ArgumentTypes& TweenParamTable::ArgumentsOf(TweenEventMethod method) {
    const auto index = static_cast<std::int32_t>(method);
    // An enum variable can hold a number that belongs to no method, for example one converted from
    // stored data. The index is signed so that a negative number is caught here, before the
    // conversion to size_t would turn it into a huge one.
    if (index < 0 || index >= kMethodCount) ThrowKeyNotFound("method " + std::to_string(index));
    return Table()[static_cast<std::size_t>(index)];
}

// The type depends on both method and key. An unknown method already throws inside ArgumentsOf, so
// reaching the search means the method number is in range.
TweenArgType TweenParamTable::TypeOf(TweenEventMethod method, std::string_view key) {
    const ArgumentTypes& types = ArgumentsOf(method);
    auto it = types.find(std::string(key));
    if (it == types.end()) ThrowKeyNotFound(key);
    return it->second;
}

// Counts pairs of method and argument, not distinct names: a key taken by three methods adds
// three. The sum is worked out anew on each call, and the first use of the table also builds it.
std::size_t TweenParamTable::EntryCount() {
    std::size_t n = 0;
    for (const auto& m : Table()) n += m.size();
    return n;
}
