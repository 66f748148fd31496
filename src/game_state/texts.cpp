// The program's own texts, one row per text, one column per language. The English ones are
// about as wide as the Japanese (the menus centre each entry the same way).
#include "game_state/texts.h"

#include <cstring>

// The language GameText answers in, and the one the kept translations are taken to be in. The
// translations carry no language of their own, so a change here needs ForgetTranslations and a new
// load, or the former language's texts would show under the new one.
GameLanguage LanguageInForce = LanguageJapanese;

namespace {

// Rows are found by position, so they must stand in the order of TextId, and each id needs its
// row: a missing one would leave a null key for TextOfKey to compare. Words in braces, such as
// {attack}, are handed out as they stand, so the caller fills them in. A column may be empty where
// word order differs: "no-data-at-before" has words only in English.
struct TextRow {
    const char* key;
    const char* japanese;
    const char* english;
};

// Each text: its name in translations (a PO file's message context), then the Japanese and the
// English.
const TextRow Texts[TextIdCount] = {
    {"pause-heading", "一時停止", "Paused"},
    {"resume", "ゲームに戻る", "Back to the game"},
    {"back-to-title", "タイトルへ戻る", "Back to the title"},
    {"quit", "終了する", "Quit"},
    {"screen-caption", "スクリーン設定", "Screen mode"},
    {"screen-question", "フルスクリーンモードで起動しますか?", "Start the game in full screen?"},
    {"answer-yes", "はい (Yes)", "Yes"},
    {"answer-no", "いいえ (No)", "No"},
    {"stage-file-caption", "読み込みエラー", "Read error"},
    {"stage-file-message", "ゲームを終了してください", "Please quit the game"},
    {"no-data-caption", "パクソ: データがありません", "Pakuso: no data"},
    {"no-data-at-before", "", "No data folder was found at "},
    {"no-data-at-after", " にデータフォルダがありません: ", ": "},
    {"no-game-folders",
     "ゲームのフォルダ (img, se, bgm, csv, mapdat, blockmat) がひとつもありません。",
     "it holds none of the game's folders (img, se, bgm, csv, mapdat, blockmat)."},
    {"no-such-folder", "そのようなフォルダはありません。", "there is no such folder."},
    {"no-data-looked-in", "データフォルダが見つかりません。探した場所:\n",
     "No data folder was found. The game looked in:\n"},
    {"make-demo-data",
     "「pakuso-mkdat DIR」でデータを作り (DIR/dat に書かれます)、\n「--data "
     "DIR」をつけてゲームを始めて"
     "ください",
     "Make the demo data with \"pakuso-mkdat DIR\" (it writes DIR/dat), then start the game with "
     "\"--data DIR\""},
    {"start-with-data",
     "「--data DIR」でデータフォルダ DIR を指定してゲームを始めてください\n(ゲームの zip "
     "とインストーラーでは、デモデータが pakuso.exe の隣の dat に入ります)",
     "Start the game with \"--data DIR\" naming the data folder DIR (the game's zip and its "
     "installer put the demo data in dat beside pakuso.exe)"},
    {"or-your-own-folder", "。\nまたは、上のどれかの場所にデータフォルダを置いてください。",
     ", or put your own data folder in one of those places."},
    {"full-stop", "。", "."},
    {"settings-heading", "設定", "Settings"},
    {"column-key1", "キー 1", "Key 1"},
    {"column-key2", "キー 2", "Key 2"},
    {"column-pad", "パッド", "Pad"},
    {"role-left", "左", "Left"},
    {"role-up", "上", "Up"},
    {"role-right", "右", "Right"},
    {"role-down", "下", "Down"},
    {"role-jump", "ジャンプ", "Jump"},
    {"role-attack", "攻撃・決定", "Attack, confirm"},
    {"role-mode", "攻撃の切り替え", "Switch attack"},
    {"role-pause", "ポーズ", "Pause"},
    {"role-bomb", "ボム", "Bomb"},
    {"music-volume", "音楽の音量", "Music volume"},
    {"effects-volume", "効果音の音量", "Sound effects volume"},
    {"screen-row", "画面", "Screen"},
    {"scale-row", "ウインドウの大きさ", "Window size"},
    {"ask-row", "起動時に画面モードを聞く", "Ask the mode at start"},
    {"language-row", "言語 (Language)", "Language"},
    {"frame-rate-row", "フレームレートを表示", "Show the frame rate"},
    {"restore-defaults", "初期設定に戻す", "Restore the defaults"},
    {"leave-settings", "戻る", "Back"},
    {"window", "ウインドウ", "Window"},
    {"full-screen", "フルスクリーン", "Full screen"},
    {"auto", "自動", "Auto"},
    {"times", " 倍", "×"},
    {"on", "はい", "Yes"},
    {"off", "いいえ", "No"},
    {"system-language", "自動 (システム)", "Auto (the system's)"},
    {"direction-pad", "十字キー", "D-pad"},
    {"settings-help", "↑↓: 選ぶ　←→: 変える　Z: 決定　Esc: 戻る",
     "↑↓: choose   ←→: change   Z: confirm   Esc: back"},
    {"settings-help-pad", "十字キー: 選ぶ・変える　{attack}: 決定　{pause}: 戻る",
     "D-pad: choose, change   {attack}: confirm   {pause}: back"},
    {"second-key-help", "Delete: 2 つめのキーを消す　Esc: 戻る",
     "Delete: clear the second key   Esc: back"},
    {"press-key", "新しいキーを押してください (Esc: やめる)", "Press the new key (Esc: cancel)"},
    {"press-button", "新しいパッドのボタンを押してください (Esc: やめる)",
     "Press the new pad button (Esc: cancel)"},
    {"ask-defaults", "初期設定に戻しますか?　Z: はい　Esc: いいえ",
     "Restore the defaults?   Z: yes   Esc: no"},
    {"key-not-usable", "そのキーは使えません", "That key cannot be used"},
    {"confirm-cannot-pause", "Enter と Space はポーズに使えません", "Enter and Space cannot pause"},
    {"only-key-of-role", "そのキーはほかの役のただ一つのキーです",
     "That key is another role's only key"},
    {"scale-limited", "これより大きなウインドウは画面に入りません",
     "A larger window does not fit this screen"},
    {"touch-size-row", "タッチボタンの大きさ", "Touch controls' size"},
    {"touch-opacity-row", "タッチボタンの濃さ", "Touch controls' opacity"},
    {"page-loading", "読み込み中…", "Loading…"},
    {"page-loading-of", "読み込み中 {done} / {total} MB…", "Loading {done} of {total} MB…"},
    {"page-press-to-start", "キーを押すか、クリックするか、ゲームパッドのボタンを押すと始まります",
     "Press a key, click, or press a button on your game pad to start"},
    {"page-play-again", "もう一度遊ぶ", "Play again"},
    {"page-ended", "ゲームが終了しました。", "The game has ended."},
    {"page-stopped", "ゲームが止まりました: {what}。ページを読み込み直すと、また遊べます。",
     "The game stopped: {what}. Reload the page to play again."},
    {"page-unreachable",
     "ゲームをダウンロードできませんでした。接続を確かめてから、ページを読み込み直してください。",
     "The game could not be downloaded. Check the connection, then reload the page."},
    {"page-from-file",
     "ブラウザで開いたファイルからは動きません。データはウェブサーバーから届く必要があります。この"
     "フォルダを配信して (たとえば「./run --web」で)、そのアドレスを開いてください。",
     "The game cannot run from a file opened in the browser: its data must come from a web server. "
     "Serve this folder (for example with \"./run --web\") and open its address."},
    {"page-no-music", "音楽を読み込めません: ", "Cannot read the music "},
    {"page-full-screen", "全画面", "Full screen"},
    {"page-help",
     "F1 で設定 (キー、パッド、音量、言語) を開きます。設定はこのブラウザが覚えます。ページや全画"
     "面を離れるとゲームは一時停止します。音は最初のキーかクリックで鳴り始めます。",
     "F1 opens the settings (keys, pad, loudness, language), which this browser keeps. The game "
     "pauses when you leave the page or its full screen. Sound starts with the first key or "
     "click."},
    {"page-key-move", "移動", "move"},
    {"page-key-attack", "攻撃・決定", "attack, confirm"},
    {"page-key-jump", "ジャンプ", "jump"},
    {"page-key-mode", "攻撃の切り替え・早送り", "change attack, skip"},
    {"page-key-bomb", "ボム", "bomb"},
    {"page-key-pause", "ポーズ", "pause"},
    {"page-key-settings", "設定", "settings"},
    {"page-key-pad", "ゲームパッドも使えます", "or a game pad"},
    {"page-help-mods", "MOD の zip ファイルをページに落とすと、それを使って遊べます。",
     "Drop a mod's zip file onto the page to play with it."},
    {"page-mods", "MOD:", "Mods:"},
    {"page-mod-remove", "この MOD を外して、ゲームを始め直します",
     "Remove this mod: the game starts again without it"},
    {"page-mod-kept", "{name} をこのブラウザに保存しました。それを使ってゲームを始め直します…",
     "{name} is kept in this browser: the game starts again with it…"},
    {"page-mod-refused", "{name} は使えません: {why}", "{name} cannot be used: {why}"},
    {"page-mod-not-zip", "ここに落とせるのは、MOD のフォルダの zip ファイルだけです。",
     "Only a zip file of a mod's folder can be dropped here."},
    {"page-mod-too-large", "{name} は大きすぎます (64 MB まで)。",
     "{name} is too large (64 MB at most)."},
    {"page-tap-to-start", "画面をタップすると始まります", "Tap the screen to start"},
    {"page-touch-jump", "ジャンプ", "Jump"},
    {"page-touch-attack", "攻撃", "Attack"},
    {"page-touch-mode", "切替", "Switch"},
    {"page-touch-bomb", "ボム", "Bomb"},
    {"page-touch-legend",
     "メニューはタップで選べます。ストーリーはボックスをタップでページ送り、長押しで早送り。ボタン"
     "の大きさと濃さは設定で変えられます。",
     "Tap a menu entry to choose it. Tap the story's box to turn the page, hold it to "
     "fast-forward. "
     "The controls' size and opacity are in the settings."},
    {"page-offline-ready", "ゲームをこの端末に保存しました。ネットワークがなくても遊べます。",
     "The game is kept on this device: it plays without a network too."},
    {"page-updated", "新しい版のゲームを保存しました。次に開いたときから遊べます。",
     "A new version of the game is kept: it plays from the next start."},
    {"page-mod-not-kept", "このブラウザはページのファイルを保存しません: MOD は使えません。",
     "This browser keeps no files for the page: the mod cannot be used."},
    {"page-crashed",
     "ゲームが異常終了しました ({what})。そのときまでを再現するレポートを、何をしていたかと一緒に "
     "{where} へ送ってください。",
     "The game crashed ({what}). Its report plays the game back to that moment: please send it, "
     "with what you were doing, to {where}."},
    {"page-crash-download", "レポートをダウンロード", "Download the report"},
    {"page-crash-last", "前回の異常終了のレポート", "The last crash's report"},
    {"page-crash-send", "何をしていたかと一緒に {where} へ送ってください",
     "Please send it, with what you were doing, to {where}"},
    {"page-crashed-before", "前回、ゲームが異常終了しました。そのレポートは下のバーにあります。",
     "The game crashed when it last played here: its report is in the bar below."},
};

constexpr int TranslationBytes = 16384; // the texts of a language are about 3 kB
// The translated texts one after another, each with its closing zero. Translations points into
// this array, so it must not move or be compacted while those pointers are in use.
char TranslationPool[TranslationBytes];
// Bytes of the pool taken so far, which is also where the next text goes. It stays within 0 to
// TranslationBytes, as TranslateText checks the room before adding.
int TranslationUsed;
// One pointer per text, for a single language at a time. Null sends GameTextIn to the compiled-in
// columns.
const char* Translations[TextIdCount]; // null: not translated

} // namespace

// The reverse of TextOfKey; an id out of range gives an empty text, not null, so the result can be
// used as a string at once.
const char* TextKey(TextId id) {
    return id >= 0 && id < TextIdCount ? Texts[id].key : "";
}

// Goes through the rows in order and compares exactly, case included. A null or unknown key gives
// false and leaves *id as it was, so the caller must test the result before using it.
bool TextOfKey(const char* key, TextId* id) {
    for (int i = 0; key && i < TextIdCount; i++)
        if (strcmp(key, Texts[i].key) == 0) {
            *id = (TextId)i;
            return true;
        }
    return false;
}

// Makes the whole pool free again without clearing its bytes. A translated text got earlier from
// GameText must not be kept past this call, since the next TranslateText writes over the pool from
// its start.
void ForgetTranslations() {
    for (const char*& t : Translations)
        t = nullptr;
    TranslationUsed = 0;
}

// Copies the text into the pool, so the caller may free or reuse its own buffer afterwards. The
// text must not be null, as its length is taken before anything is checked. Translating the same
// id again takes new room and moves the pointer to the new copy; the old copy's bytes come back
// only with ForgetTranslations.
bool TranslateText(TextId id, const char* text) {
    // The closing zero is counted, so "Quit" takes 5 bytes and an empty text takes 1.
    size_t n = strlen(text) + 1;
    // Everything is checked before the first write, so a refused text changes nothing and the
    // texts kept earlier stay usable. With 16380 bytes used, 4 are left: "Yes" with its zero just
    // fits, while "Quit" is refused.
    if (id < 0 || id >= TextIdCount || n > (size_t)(TranslationBytes - TranslationUsed))
        return false;
    char* kept = TranslationPool + TranslationUsed;
    memcpy(kept, text, n);
    TranslationUsed += (int)n;
    // Set once the copy is complete. An empty translation also gets a pointer that is not null, so
    // it counts as translated and shows as nothing instead of falling back to English.
    Translations[id] = kept;
    return true;
}

// Looks in the kept translations first, then in the compiled-in columns. The result belongs to
// this table or to the pool: the caller must not free it, and a translated one lasts only until
// the pool is used anew.
const char* GameTextIn(TextId id, GameLanguage language) {
    // The language must be a row in use, so a number left over from an added language gives an
    // empty text once ResetLanguages has lowered LanguageCount.
    if (id < 0 || id >= TextIdCount || language < 0 || language >= LanguageCount)
        return "";
    // Translations count only for the language in force, and there they come before the
    // compiled-in texts, for Japanese and English too. Asking for another language while one is in
    // force passes them by.
    if (language == LanguageInForce && Translations[id])
        return Translations[id];
    // Only Japanese reads its own column; each other language falls back to English, text by text.
    // An added language with half its texts translated thus shows the other half in English.
    return language == LanguageJapanese ? Texts[id].japanese : Texts[id].english;
}

const char* GameText(TextId id) {
    // The language is read afresh at each call, so a change of LanguageInForce shows at the next
    // call, while pointers got before it still hold the former language's text.
    return GameTextIn(id, LanguageInForce);
}
