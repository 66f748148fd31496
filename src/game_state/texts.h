// The program's own texts (the menus, the questions and the messages it shows, not the data's
// pictures and stories) in each language the game speaks, and the language in force. Japanese is
// the game's own: its texts are the original ones; English is compiled in beside them; every other
// language's come from its folder's translations (texts.po), text by text, English where one is
// missing.
#pragma once

#include "game_state/languages.h"

enum TextId {
    TextPauseHeading,
    TextResume,
    TextBackToTitle,
    TextQuit,
    TextScreenCaption,
    TextScreenQuestion,
    TextAnswerYes,
    TextAnswerNo,
    TextStageFileCaption,
    TextStageFileMessage,
    // When no data folder is found: "BEFORE folder AFTER reason", or "looked in" and the places;
    // then how to make one.
    TextNoDataCaption,
    TextNoDataAtBefore,
    TextNoDataAtAfter,
    TextNoGameFolders,
    TextNoSuchFolder,
    TextNoDataLookedIn,
    TextMakeDemoData,
    TextStartWithData, // where the program has no data maker beside it (Windows)
    TextOrYourOwnFolder,
    TextFullStop,
    // The settings screen: its heading, the columns of the keys' table, the roles, the rows
    // below it and their values, the help line and what it says while it waits or refuses.
    TextSettingsHeading,
    TextColumnKey1,
    TextColumnKey2,
    TextColumnPad,
    TextRoleLeft, // then each role in the order of the roles
    TextRoleUp,
    TextRoleRight,
    TextRoleDown,
    TextRoleJump,
    TextRoleAttack,
    TextRoleMode,
    TextRolePause,
    TextRoleBomb,
    TextMusicVolume,
    TextEffectsVolume,
    TextScreenRow,
    TextScaleRow,
    TextAskRow,
    TextLanguageRow,
    TextFrameRateRow,
    TextRestoreDefaults,
    TextLeaveSettings,
    TextWindow,
    TextFullScreen,
    TextAuto,
    TextTimes, // after the window's scale: "2 倍", "2×"
    TextOn,
    TextOff,
    TextSystemLanguage,
    TextDirectionPad,
    TextSettingsHelp,
    TextSettingsHelpPad, // where a pad was pressed last: its buttons, {attack} and {pause} filled
                         // in
    TextSecondKeyHelp,
    TextPressKey,
    TextPressButton,
    TextAskDefaults,
    TextKeyNotUsable,
    TextConfirmCannotPause,
    TextOnlyKeyOfRole,
    TextScaleLimited,
    TextTouchSizeRow,
    TextTouchOpacityRow,
    // The web page's own words around the game (drawn by the page from page-texts.js, which the
    // web build makes of these): its messages over the game's area, "{done}", "{total}" and
    // "{what}" filled in; its button; the line of keys below it, a word after each key, and its
    // tooltip.
    TextPageLoading,
    TextPageLoadingOf,
    TextPagePressToStart,
    TextPagePlayAgain,
    TextPageEnded,
    TextPageStopped,
    TextPageUnreachable,
    TextPageFromFile,
    TextPageNoMusic,
    TextPageFullScreen,
    TextPageHelp,
    TextPageKeyMove,
    TextPageKeyAttack,
    TextPageKeyJump,
    TextPageKeyMode,
    TextPageKeyBomb,
    TextPageKeyPause,
    TextPageKeySettings,
    TextPageKeyPad,
    // The page's mods: a zip dropped onto it is kept in the browser and laid over the data.
    TextPageHelpMods,
    TextPageMods,
    TextPageModRemove,
    TextPageModKept,
    TextPageModRefused,
    TextPageModNotZip,
    TextPageModTooLarge,
    TextPageTapToStart,
    TextPageTouchJump,
    TextPageTouchAttack,
    TextPageTouchMode,
    TextPageTouchBomb,
    TextPageTouchLegend,
    TextPageOfflineReady,
    TextPageUpdated,
    TextPageModNotKept,
    // A crash's report, kept in the browser and offered as a download.
    TextPageCrashed,
    TextPageCrashDownload,
    TextPageCrashLast,
    TextPageCrashSend,
    TextPageCrashedBefore,
    TextIdCount
};

extern GameLanguage LanguageInForce; // Japanese unless the front end chose another

// The text in the language in force, or in another (a language other than the game's own and
// the one in force reads English).
const char* GameText(TextId id);
const char* GameTextIn(TextId id, GameLanguage language);

// A text's name in translations ("pause-heading": a PO file's message context), and the text a
// name names (false for none).
const char* TextKey(TextId id);
bool TextOfKey(const char* key, TextId* id);
// The translations of the language in force: all forgotten, then set one at a time (copied into
// a table of fixed size; false when it is full, and the text reads English).
void ForgetTranslations();
bool TranslateText(TextId id, const char* text);
