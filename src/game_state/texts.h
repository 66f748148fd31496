// The program's own texts (the menus, the questions and the messages it shows, not the data's
// pictures and stories) in each language the game speaks, and the language in force. Japanese is
// the game's own: its texts are the original ones.
#pragma once

enum GameLanguage { LanguageJapanese, LanguageEnglish, LanguageCount };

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
    TextOrYourOwnFolder,
    TextFullStop,
    TextIdCount
};

extern GameLanguage LanguageInForce; // Japanese unless the front end chose another

// The text in the language in force.
const char* GameText(TextId id);
// The language's short name ("ja", "en"), and the language of a short name (false when the game
// does not speak it).
const char* LanguageCode(GameLanguage language);
bool LanguageOfCode(const char* code, GameLanguage* language);
