// The middleware's picture, sound, caption, rating, time and system calls
// (xpm_settings.h), served by the simulated television's state
// (sim_tv_state.h). Channels, sources, scans and timers: xpm_channels.cpp.
#include "platform/xpm/xpm_settings.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "platform/sim/sim_tv_call.h"
#include "platform/xpm/xpm_record.h"
#include "runtime/trace.h"

using sim::Setting;

namespace {

// Every bad argument is logged with the call's name.
int32_t Refuse(const char* call, const std::string& what) {
  // Logs the call's name with what was wrong and the word "refused", and returns
  // XPM_ERR_INVALID_PARAM, so a caller can log and refuse in one step. For example,
  // XPM_SetNoiseReduction with a digital flag of 2 logs "XPM_SetNoiseReduction: digital flag 2,
  // refused".
  kv::Log(std::string(call) + ": " + what + ", refused");
  return XPM_ERR_INVALID_PARAM;
}

// Only 0 and 1 pass. A flag argument such as 2 or -1 is refused rather than read as true.
bool IsFlag(int32_t v) { return v == 0 || v == 1; }

// The video plane's coordinates: the screen's.
constexpr int32_t kVideoWidth = sim::kPlaneWidth;
constexpr int32_t kVideoHeight = sim::kPlaneHeight;

// The rectangle must lie wholly inside the plane, with no negative coordinate or size. The right
// and bottom edges are tested as x <= width limit less the rectangle's width, not as x plus width,
// so the test cannot overflow int32. A rectangle wider than the plane makes that limit negative,
// so every x fails.
bool IsVideoRect(int32_t x, int32_t y, int32_t width, int32_t height) {
  return x >= 0 && y >= 0 && width >= 0 && height >= 0 && x <= kVideoWidth - width && y <= kVideoHeight - height;
}

// XPM_GetFirmwareVersion copies this text into the caller's buffer, cut short to fit.
constexpr const char* kFirmwareVersion = "TVSIM 3.2.1.0";

// A call that may set the set's clock (the time, the zone, the automatic
// update, the factory reset): the timers made for a programme follow it.
template <class Call>
int32_t SettingTheClock(sim::Sim& tv, Call call) {
  // The local offset is read before the call runs. sim::ClockMoved is then given that earlier
  // offset, even when the call failed, so the timers made for a programme can follow the clock.
  const int64_t before = tv.Tv().LocalOffset();
  const int32_t status = call();
  sim::ClockMoved(tv, before);
  return status;
}

}  // namespace

// A setting kept once: XPM_Set<Name>(value), XPM_Get<Name>(&value).
#define TV_ONE(Name, setting)                         \
  int32_t XPM_Set##Name(int32_t value) {              \
    SIM_TV_ENTER("XPM_Set" #Name, sim::Args(value));  \
    return state.Set(setting, 0, value, kCall);       \
  }                                                   \
  int32_t XPM_Get##Name(int32_t* value) {             \
    SIM_TV_ENTER("XPM_Get" #Name, "");                \
    SIM_TV_NEED(value);                               \
    return state.Get(setting, 0, value, kCall);       \
  }

// A setting per window (or per colour, or per index): the first argument says which.
#define TV_BY(Name, setting)                                 \
  int32_t XPM_Set##Name(int32_t which, int32_t value) {      \
    SIM_TV_ENTER("XPM_Set" #Name, sim::Args(which, value));  \
    return state.Set(setting, which, value, kCall);          \
  }                                                          \
  int32_t XPM_Get##Name(int32_t which, int32_t* value) {     \
    SIM_TV_ENTER("XPM_Get" #Name, sim::Args(which));         \
    SIM_TV_NEED(value);                                      \
    return state.Get(setting, which, value, kCall);          \
  }

// --- Picture -----------------------------------------------------------------

TV_ONE(Backlight, Setting::kBacklight)
TV_BY(Contrast, Setting::kContrast)
TV_BY(Brightness, Setting::kBrightness)
TV_BY(Saturation, Setting::kSaturation)
TV_BY(Hue, Setting::kHue)
TV_BY(Sharpness, Setting::kSharpness)
TV_ONE(ColorTemperature, Setting::kColorTemperature)
TV_BY(ColorTemperatureOffset, Setting::kColorTempOffset)
TV_BY(ColorTemperatureGain, Setting::kColorTempGain)
TV_BY(VideoPreset, Setting::kVideoPreset)
TV_BY(ViewMode, Setting::kViewMode)
TV_BY(PreferredViewMode, Setting::kPreferredViewMode)
TV_ONE(CM3D, Setting::kColorManager)
TV_BY(SuperResolutionStatus, Setting::kSuperResolution)
TV_ONE(CinemaMode, Setting::kCinemaMode)
TV_ONE(DynamicContrast, Setting::kDynamicContrast)
TV_ONE(GameMode, Setting::kGameMode)
TV_BY(VDECMotionSensitivity, Setting::kVdecSensitivity)
TV_ONE(HorizontalPosition, Setting::kHorizontalPosition)
TV_ONE(VerticalPostition, Setting::kVerticalPosition)
TV_ONE(HLineAdjust, Setting::kHLineAdjust)
TV_ONE(VLineAdjust, Setting::kVLineAdjust)
TV_ONE(PhaseAdjust, Setting::kPhase)

int32_t XPM_ResetVideoPreset(int32_t window, int32_t preset) {
  // The window and preset are passed on unchecked. The state does the checking and the logging
  // under kCall.
  SIM_TV_ENTER("XPM_ResetVideoPreset", sim::Args(window, preset));
  return state.ResetVideoPreset(window, preset, kCall);
}

// The digital flag chooses between two separate settings. For example, (3, 1) sets digital noise
// reduction to 3 and leaves the analog one as it was. The value's range is left to state.Set.
int32_t XPM_SetNoiseReduction(int32_t value, int32_t digital) {
  SIM_TV_ENTER("XPM_SetNoiseReduction", sim::Args(value, digital));
  if (!IsFlag(digital)) return Refuse(kCall, "digital flag " + std::to_string(digital));
  return state.Set(digital ? Setting::kDigitalNR : Setting::kAnalogNR, 0, value, kCall);
}

// The null check on value comes before the flag check. A null pointer with a bad flag therefore
// fails on the pointer.
int32_t XPM_GetNoiseReduction(int32_t* value, int32_t digital) {
  SIM_TV_ENTER("XPM_GetNoiseReduction", sim::Args(digital));
  SIM_TV_NEED(value);
  if (!IsFlag(digital)) return Refuse(kCall, "digital flag " + std::to_string(digital));
  return state.Get(digital ? Setting::kDigitalNR : Setting::kAnalogNR, 0, value, kCall);
}

// Only 0 or 1 is accepted, and it is stored as a bool through SetFrozen rather than as a numbered
// setting.
int32_t XPM_SetVideoFreezeState(int32_t frozen) {
  SIM_TV_ENTER("XPM_SetVideoFreezeState", sim::Args(frozen));
  if (!IsFlag(frozen)) return Refuse(kCall, "freeze flag " + std::to_string(frozen));
  state.SetFrozen(frozen != 0);
  return XPM_OK;
}

int32_t XPM_GetVideoFreezeState(int32_t* frozen) {
  SIM_TV_ENTER("XPM_GetVideoFreezeState", "");
  SIM_TV_NEED(frozen);
  *frozen = state.Frozen() ? 1 : 0;
  return XPM_OK;
}

// The info struct is written only when the state answers XPM_OK. It is filled field by field from
// sim::VideoContent, so a field added to either struct must also be copied here.
int32_t XPM_GetVideoContentInfo(int32_t window, XPM_VideoContentInfo* info) {
  SIM_TV_ENTER("XPM_GetVideoContentInfo", sim::Args(window));
  SIM_TV_NEED(info);
  sim::VideoContent v;
  const int32_t status = state.GetVideoContent(window, &v, kCall);
  if (status != XPM_OK) return status;
  info->width = v.width;
  info->height = v.height;
  info->scanType = v.scanType;
  info->frameRate = v.frameRate;
  info->aspect = v.aspect;
  info->colorFormat = v.colorFormat;
  info->contentType = v.contentType;
  info->colorDepth = v.colorDepth;
  info->pcTiming = v.pcTiming;
  return XPM_OK;
}

// Only windows 0 and 1 exist. Both the window and the rectangle are checked before anything is
// stored, and the refusal message names the plane's size.
int32_t XPM_SetDisplayWindow(int32_t window, int32_t x, int32_t y, int32_t width, int32_t height) {
  SIM_TV_ENTER("XPM_SetDisplayWindow", sim::Args(window, x, y, width, height));
  if (window != 0 && window != 1) return Refuse(kCall, "window " + std::to_string(window));
  if (!IsVideoRect(x, y, width, height))
    return Refuse(kCall, "rectangle outside the " + std::to_string(kVideoWidth) + " x " +
                             std::to_string(kVideoHeight) + " video plane");
  state.SetDisplayWindow(window, {x, y, width, height});
  return XPM_OK;
}

// All four pointers are checked before the window. The outputs are written only once the window
// has passed, in the order x, y, width, height of the stored array.
int32_t XPM_GetDisplayWindow(int32_t window, int32_t* x, int32_t* y, int32_t* width, int32_t* height) {
  SIM_TV_ENTER("XPM_GetDisplayWindow", sim::Args(window));
  SIM_TV_NEED(x);
  SIM_TV_NEED(y);
  SIM_TV_NEED(width);
  SIM_TV_NEED(height);
  if (window != 0 && window != 1) return Refuse(kCall, "window " + std::to_string(window));
  const std::array<int32_t, 4> r = state.DisplayWindow(window);
  *x = r[0], *y = r[1], *width = r[2], *height = r[3];
  return XPM_OK;
}

// Only the rectangle is checked, with the same test as XPM_SetDisplayWindow. The call changes no
// state and answers XPM_OK when the rectangle fits.
int32_t XPM_SetVideoWindow(int32_t x, int32_t y, int32_t width, int32_t height) {
  SIM_TV_ENTER("XPM_SetVideoWindow", sim::Args(x, y, width, height));
  if (!IsVideoRect(x, y, width, height))
    return Refuse(kCall, "rectangle outside the " + std::to_string(kVideoWidth) + " x " +
                             std::to_string(kVideoHeight) + " video plane");
  (void)state;
  return XPM_OK;
}

// The status comes from the state.
int32_t XPM_AutoSync(void) {
  SIM_TV_ENTER("XPM_AutoSync", "");
  return state.AutoSync(kCall);
}

// --- Sound -------------------------------------------------------------------

TV_ONE(Volume, Setting::kVolume)

int32_t XPM_SetMute(int32_t path, int32_t muted) {
  // Only XPM_AUDIO_PATH_MAIN is accepted. The mute is one setting, which is why XPM_GetMute takes
  // no path.
  SIM_TV_ENTER("XPM_SetMute", sim::Args(path, muted));
  if (path != XPM_AUDIO_PATH_MAIN) return Refuse(kCall, "audio path " + std::to_string(path));
  return state.Set(Setting::kMute, 0, muted, kCall);
}

int32_t XPM_GetMute(int32_t* muted) {
  SIM_TV_ENTER("XPM_GetMute", "");
  SIM_TV_NEED(muted);
  return state.Get(Setting::kMute, 0, muted, kCall);
}

TV_ONE(Balance, Setting::kBalance)
TV_ONE(Bass, Setting::kBass)
TV_ONE(Treble, Setting::kTreble)
TV_ONE(EqualizerPreset, Setting::kEqualizerPreset)
TV_ONE(PreferredAudioDecodeMode, Setting::kPreferredAudioDecodeMode)
TV_BY(AudioDecodeMode, Setting::kAudioDecodeMode)
TV_ONE(VolumeLevelling, Setting::kVolumeLevelling)
TV_ONE(MuteExtOutput, Setting::kMuteExtOutput)
TV_ONE(AudDynamicVolume, Setting::kDynamicVolume)
TV_ONE(AEQ, Setting::kAeq)
TV_ONE(TruSurround, Setting::kTruSurround)
TV_ONE(TruVolume, Setting::kTruVolume)
TV_ONE(StudioSoundTruSurround, Setting::kStudioSoundTruSurround)
TV_ONE(StudioSoundTruVolume, Setting::kStudioSoundTruVolume)
TV_ONE(AdditionalAudioDelay, Setting::kAudioDelay)
TV_ONE(SpdifFormat, Setting::kSpdifFormat)
TV_ONE(Speaker, Setting::kSpeaker)

int32_t XPM_SetPreferredAudioLanguage(const char* code) {
  // The code is handed to the state as given; any check of it is the state's.
  SIM_TV_ENTER("XPM_SetPreferredAudioLanguage", sim::Args(code));
  return state.SetAudioLanguage(code, kCall);
}

// The copy includes the terminator, so the buffer must hold the language's length plus one byte.
int32_t XPM_GetPreferredAudioLanguage(char* code) {
  SIM_TV_ENTER("XPM_GetPreferredAudioLanguage", "");
  SIM_TV_NEED(code);
  const std::string language = state.AudioLanguage();
  std::memcpy(code, language.c_str(), language.size() + 1);  // three letters and the terminator
  return XPM_OK;
}

int32_t XPM_GetCurrentAudioService(int32_t window, int32_t* index) {
  SIM_TV_ENTER("XPM_GetCurrentAudioService", sim::Args(window));
  SIM_TV_NEED(index);
  return state.CurrentAudioService(window, index, kCall);
}

int32_t XPM_SetAudioService(int32_t window, int32_t index) {
  SIM_TV_ENTER("XPM_SetAudioService", sim::Args(window, index));
  return state.SetAudioService(window, index, kCall);
}

// The language is copied at most to one byte short of the field, after the field is zeroed, so it
// always ends with a terminator. The type comes from the index alone: index 0 gives 0, and any
// other index, such as 2, gives 1.
int32_t XPM_GetAudioServiceInfo(int32_t window, int32_t index, XPM_AudioServiceInfo* info) {
  SIM_TV_ENTER("XPM_GetAudioServiceInfo", sim::Args(window, index));
  SIM_TV_NEED(info);
  std::string language;
  const int32_t status = state.AudioServiceLanguage(window, index, &language, kCall);
  if (status != XPM_OK) return status;
  std::memset(info->language, 0, sizeof info->language);
  std::memcpy(info->language, language.c_str(), std::min(language.size(), sizeof info->language - 1));
  info->type = index == 0 ? 0 : 1;  // 0 the main programme, 1 an alternative one
  return XPM_OK;
}

// The count comes from the state, which also decides the status for a bad window.
int32_t XPM_GetNumAudioServices(int32_t window, int32_t* count) {
  SIM_TV_ENTER("XPM_GetNumAudioServices", sim::Args(window));
  SIM_TV_NEED(count);
  return state.NumAudioServices(window, count, kCall);
}

// Both pointers are checked before the state is asked. The state then fills stereo and SAP
// together.
int32_t XPM_GetAudioReceptionInfo(int32_t window, int32_t* stereo, int32_t* sap) {
  SIM_TV_ENTER("XPM_GetAudioReceptionInfo", sim::Args(window));
  SIM_TV_NEED(stereo);
  SIM_TV_NEED(sap);
  return state.AudioReception(window, stereo, sap, kCall);
}

// --- Captions ----------------------------------------------------------------

TV_BY(CaptionRenderState, Setting::kCaptionRenderState)
TV_ONE(CaptionDecodeMode, Setting::kCaptionDecodeMode)
TV_ONE(PreferredBasicCaptionService, Setting::kBasicCaptionService)
TV_ONE(PreferredAdvancedCaptionService, Setting::kAdvancedCaptionService)
TV_BY(AdvancedCaptionProperty, Setting::kAdvancedCaptionProperty)
TV_BY(BasicCaptionProperty, Setting::kBasicCaptionProperty)

int32_t XPM_ShowAdvancedSampleCaptionText(int32_t show, const char* text, int32_t length, int32_t a, int32_t b) {
  // The arguments a and b are kept in the call log only; the state receives show, text and length.
  SIM_TV_ENTER("XPM_ShowAdvancedSampleCaptionText", sim::Args(show, text, length, a, b));
  return state.ShowSampleCaption(show, text, length, kCall);
}

// The request's advanced flag and service number are echoed into info. The language is zero-padded
// and truncated with its terminator kept, as in XPM_GetAudioServiceInfo.
int32_t XPM_GetCaptionServiceInfo(int32_t window, XPM_CaptionServiceRequest request, XPM_CaptionServiceInfo* info) {
  SIM_TV_ENTER("XPM_GetCaptionServiceInfo", sim::Args(window, request.advanced, request.service));
  SIM_TV_NEED(info);
  sim::CaptionService service;
  const int32_t status = state.GetCaptionService(window, request.advanced, request.service, &service, kCall);
  if (status != XPM_OK) return status;
  info->advanced = request.advanced;
  info->service = request.service;
  std::memset(info->language, 0, sizeof info->language);
  std::memcpy(info->language, service.language.c_str(), std::min(service.language.size(), sizeof info->language - 1));
  info->easyReader = service.easyReader;
  info->wideAspect = service.wideAspect;
  return XPM_OK;
}

// --- Ratings and locks ---------------------------------------------------------

int32_t XPM_SetParentalLocksState(int32_t value) {
  // The setter goes through the state's own SetParentalLocksState, while the getter reads the
  // plain setting.
  SIM_TV_ENTER("XPM_SetParentalLocksState", sim::Args(value));
  return state.SetParentalLocksState(value, kCall);
}
int32_t XPM_GetParentalLocksState(int32_t* value) {
  SIM_TV_ENTER("XPM_GetParentalLocksState", "");
  SIM_TV_NEED(value);
  return state.Get(Setting::kParentalLocksState, 0, value, kCall);
}
TV_ONE(UnratedContent, Setting::kUnratedContent)
TV_ONE(FrontPanelLockState, Setting::kFrontPanelLock)
TV_ONE(ParentalLocksMask, Setting::kParentalLocksMask)

// The last argument of the US rating setters: 1 makes opening a whole
// rating open the milder levels of its table too (with their descriptors).
int32_t XPM_SetUsChildRating(int32_t rating, int32_t content, int32_t blocked, int32_t d) {
  SIM_TV_ENTER("XPM_SetUsChildRating", sim::Args(rating, content, blocked, d));
  // Only d == 1 turns the cascade on; any other value, such as 2, counts as off.
  return state.SetRatingBlock(Setting::kUsChildRating, rating, content, blocked, kCall, d == 1);
}

int32_t XPM_GetUsChildRating(int32_t rating, int32_t content, int32_t* blocked) {
  SIM_TV_ENTER("XPM_GetUsChildRating", sim::Args(rating, content));
  SIM_TV_NEED(blocked);
  return state.GetRatingBlock(Setting::kUsChildRating, rating, content, blocked, kCall);
}

int32_t XPM_SetUsAgeRating(int32_t rating, int32_t content, int32_t blocked, int32_t d) {
  SIM_TV_ENTER("XPM_SetUsAgeRating", sim::Args(rating, content, blocked, d));
  return state.SetRatingBlock(Setting::kUsAgeRating, rating, content, blocked, kCall, d == 1);
}

int32_t XPM_GetUsAgeRating(int32_t rating, int32_t content, int32_t* blocked) {
  SIM_TV_ENTER("XPM_GetUsAgeRating", sim::Args(rating, content));
  SIM_TV_NEED(blocked);
  return state.GetRatingBlock(Setting::kUsAgeRating, rating, content, blocked, kCall);
}

int32_t XPM_SetUsMovieRating(int32_t rating, int32_t blocked, int32_t c) {
  SIM_TV_ENTER("XPM_SetUsMovieRating", sim::Args(rating, blocked, c));
  // A movie rating has no content dimension, so 0 stands in the content place both when setting
  // and when getting.
  return state.SetRatingBlock(Setting::kUsMovieRating, rating, 0, blocked, kCall, c == 1);
}

int32_t XPM_GetUsMovieRating(int32_t rating, int32_t* blocked) {
  SIM_TV_ENTER("XPM_GetUsMovieRating", sim::Args(rating));
  SIM_TV_NEED(blocked);
  return state.GetRatingBlock(Setting::kUsMovieRating, rating, 0, blocked, kCall);
}

int32_t XPM_SetCanadaLevel(int32_t system, int32_t level, int32_t blocked, int32_t d) {
  SIM_TV_ENTER("XPM_SetCanadaLevel", sim::Args(system, level, blocked, d));
  // The argument d is kept in the call log only. SetRatingBlock is called here without a cascade
  // argument.
  return state.SetRatingBlock(Setting::kCanadaLevel, system, level, blocked, kCall);
}

int32_t XPM_GetCanadaLevel(int32_t system, int32_t level, int32_t* blocked) {
  SIM_TV_ENTER("XPM_GetCanadaLevel", sim::Args(system, level));
  SIM_TV_NEED(blocked);
  return state.GetRatingBlock(Setting::kCanadaLevel, system, level, blocked, kCall);
}

int32_t XPM_SetPreferredRatingLanguage(const char* code) {
  SIM_TV_ENTER("XPM_SetPreferredRatingLanguage", sim::Args(code));
  return state.AddRatingLanguage(code, kCall);
}

// --- Time ----------------------------------------------------------------------

int32_t XPM_SetTimeZone(int32_t zone, int32_t dst) {
  // A zone or daylight-saving change can move the local offset, so it runs under SettingTheClock.
  SIM_TV_ENTER("XPM_SetTimeZone", sim::Args(zone, dst));
  return SettingTheClock(*tv, [&] { return state.SetTimeZone(zone, dst, kCall); });
}

// Both values are read straight from the state; this getter has no failing path besides the null
// checks.
int32_t XPM_GetTimeZone(int32_t* zone, int32_t* dst) {
  SIM_TV_ENTER("XPM_GetTimeZone", "");
  SIM_TV_NEED(zone);
  SIM_TV_NEED(dst);
  *zone = state.Value(Setting::kTimeZone);
  *dst = state.Value(Setting::kDaylightSaving);
  return XPM_OK;
}

// Switching the automatic update can move the clock, so timers are told through SettingTheClock.
int32_t XPM_SetAutoTimeUpdate(int32_t value) {
  SIM_TV_ENTER("XPM_SetAutoTimeUpdate", sim::Args(value));
  return SettingTheClock(*tv, [&] { return state.Set(Setting::kAutoTimeUpdate, 0, value, kCall); });
}

int32_t XPM_GetAutoTimeUpdate(int32_t* value) {
  SIM_TV_ENTER("XPM_GetAutoTimeUpdate", "");
  SIM_TV_NEED(value);
  return state.Get(Setting::kAutoTimeUpdate, 0, value, kCall);
}

int32_t XPM_GetGMTOffset(int32_t zone, int32_t dst, float* offset) {
  SIM_TV_ENTER("XPM_GetGMTOffset", sim::Args(zone, dst));
  SIM_TV_NEED(offset);
  return state.GmtOffset(zone, dst, offset, kCall);
}

// The aggregate fills XPM_LocalTime in its declared order, starting with the second and ending
// with daylight saving. Reordering that struct's fields would silently mix them up here.
int32_t XPM_GetLocalTime(XPM_LocalTime* time) {
  SIM_TV_ENTER("XPM_GetLocalTime", "");
  SIM_TV_NEED(time);
  const sim::BrokenDownTime t = state.LocalTime();
  *time = {t.second, t.minute, t.hour, t.day, t.month, t.year, t.weekday, t.yearDay, t.dst};
  return XPM_OK;
}

// The log arguments are built before SIM_TV_NEED runs, so a null time must not be dereferenced
// there. It is logged as "null" and then refused.
int32_t XPM_SetLocalTime(const XPM_LocalTime* time) {
  SIM_TV_ENTER("XPM_SetLocalTime", time ? sim::Args(time->year, time->month, time->day, time->hour, time->minute,
                                                    time->second)
                                        : std::string("null"));
  SIM_TV_NEED(time);
  sim::BrokenDownTime t;
  t.second = time->second;
  t.minute = time->minute;
  t.hour = time->hour;
  t.day = time->day;
  t.month = time->month;
  t.year = time->year;
  // Weekday, day of the year and daylight saving follow from it.
  return SettingTheClock(*tv, [&] { return state.SetLocalTime(t, kCall); });
}

// --- System ----------------------------------------------------------------------

int32_t XPM_SetMedium(int32_t medium) {
  // The medium's check and its effects are the state's.
  SIM_TV_ENTER("XPM_SetMedium", sim::Args(medium));
  return state.SetMedium(medium, kCall);
}

int32_t XPM_GetMedium(int32_t* medium) {
  SIM_TV_ENTER("XPM_GetMedium", "");
  SIM_TV_NEED(medium);
  *medium = state.Medium();
  return XPM_OK;
}

// The status comes from the state's Standby.
int32_t XPM_StandbyMode(int32_t mode, int32_t reason) {
  SIM_TV_ENTER("XPM_StandbyMode", sim::Args(mode, reason));
  return state.Standby(mode, reason, kCall);
}

int32_t XPM_SetDualWindow(int32_t mode) {
  SIM_TV_ENTER("XPM_SetDualWindow", sim::Args(mode));
  return state.Set(Setting::kDualWindow, 0, mode, kCall);
}

int32_t XPM_GetDualWindowMode(int32_t* mode) {
  SIM_TV_ENTER("XPM_GetDualWindowMode", "");
  SIM_TV_NEED(mode);
  return state.Get(Setting::kDualWindow, 0, mode, kCall);
}

TV_ONE(SecondaryWindowAudio, Setting::kSecondaryWindowAudio)
TV_ONE(PipPosition, Setting::kPipPosition)

int32_t XPM_SwapSources(void) {
  // The status comes from the state.
  SIM_TV_ENTER("XPM_SwapSources", "");
  return state.SwapSources(kCall);
}

// A size below 1 leaves no room even for the terminator, so it is refused before anything is
// written.
int32_t XPM_GetFirmwareVersion(char* buffer, int32_t size) {
  SIM_TV_ENTER("XPM_GetFirmwareVersion", sim::Args(size));
  SIM_TV_NEED(buffer);
  if (size < 1) return Refuse(kCall, "buffer of " + std::to_string(size) + " bytes");
  (void)state;
  // At most size - 1 characters are copied, and a terminator always follows. With size 5, n =
  // min(13, 4) = 4: four characters and then the terminator.
  const size_t n = std::min(std::strlen(kFirmwareVersion), static_cast<size_t>(size) - 1);
  std::memcpy(buffer, kFirmwareVersion, n);
  buffer[n] = '\0';
  return XPM_OK;
}

// The quality and the status for a bad window come from the state.
int32_t XPM_GetSignalQuality(int32_t window, int32_t* quality) {
  SIM_TV_ENTER("XPM_GetSignalQuality", sim::Args(window));
  SIM_TV_NEED(quality);
  return state.SignalQuality(window, quality, kCall);
}

// A factory reset can change the time settings, so the timers follow through SettingTheClock
// whatever mode is given.
int32_t XPM_Reset(int32_t mode) {
  SIM_TV_ENTER("XPM_Reset", sim::Args(mode));
  return SettingTheClock(*tv, [&] { return state.FactoryReset(mode, kCall); });
}

// ResetAudioDefaults returns nothing, so this call always answers XPM_OK once a Sim is running.
int32_t XPM_ResetAudioDefaults(void) {
  SIM_TV_ENTER("XPM_ResetAudioDefaults", "");
  state.ResetAudioDefaults();
  return XPM_OK;
}
