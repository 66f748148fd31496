// The program's own texts, one row per text, one column per language. The English ones are
// about as wide as the Japanese (the menus centre each entry the same way).
#include "game_state/texts.h"

#include <cstring>

GameLanguage LanguageInForce = LanguageJapanese;

namespace {

const char* const Texts[TextIdCount][LanguageCount] = {
    {"一時停止", "Paused"},
    {"ゲームに戻る", "Back to the game"},
    {"タイトルへ戻る", "Back to the title"},
    {"終了する", "Quit"},
    {"スクリーン設定", "Screen mode"},
    {"フルスクリーンモードで起動しますか?", "Start the game in full screen?"},
    {"はい (Yes)", "Yes"},
    {"いいえ (No)", "No"},
    {"読み込みエラー", "Read error"},
    {"ゲームを終了してください", "Please quit the game"},
    {"パクソ: データがありません", "Pakuso: no data"},
    {"", "No data folder was found at "},
    {" にデータフォルダがありません: ", ": "},
    {"ゲームのフォルダ (img, se, bgm, csv, mapdat, blockmat) がひとつもありません。",
     "it holds none of the game's folders (img, se, bgm, csv, mapdat, blockmat)."},
    {"そのようなフォルダはありません。", "there is no such folder."},
    {"データフォルダが見つかりません。探した場所:\n",
     "No data folder was found. The game looked in:\n"},
    {"「pakuso-mkdat DIR」でデータを作り (DIR/dat に書かれます)、\n「--data "
     "DIR」をつけてゲームを始めて"
     "ください",
     "Make the demo data with \"pakuso-mkdat DIR\" (it writes DIR/dat), then start the game with "
     "\"--data DIR\""},
    {"「--data DIR」でデータフォルダ DIR を指定してゲームを始めてください\n(ゲームの zip "
     "とインストーラーでは、デモデータが pakuso.exe の隣の dat に入ります)",
     "Start the game with \"--data DIR\" naming the data folder DIR (the game's zip and its "
     "installer put the demo data in dat beside pakuso.exe)"},
    {"。\nまたは、上のどれかの場所にデータフォルダを置いてください。",
     ", or put your own data folder in one of those places."},
    {"。", "."},
    {"設定", "Settings"},
    {"キー 1", "Key 1"},
    {"キー 2", "Key 2"},
    {"パッド", "Pad"},
    {"左", "Left"},
    {"上", "Up"},
    {"右", "Right"},
    {"下", "Down"},
    {"ジャンプ", "Jump"},
    {"攻撃・決定", "Attack, confirm"},
    {"攻撃の切り替え", "Switch attack"},
    {"ポーズ", "Pause"},
    {"ボム", "Bomb"},
    {"音楽の音量", "Music volume"},
    {"効果音の音量", "Sound effects volume"},
    {"画面", "Screen"},
    {"ウインドウの大きさ", "Window size"},
    {"起動時に画面モードを聞く", "Ask the mode at start"},
    {"言語 (Language)", "Language"},
    {"フレームレートを表示", "Show the frame rate"},
    {"初期設定に戻す", "Restore the defaults"},
    {"戻る", "Back"},
    {"ウインドウ", "Window"},
    {"フルスクリーン", "Full screen"},
    {"自動", "Auto"},
    {" 倍", "×"},
    {"はい", "Yes"},
    {"いいえ", "No"},
    {"自動 (システム)", "Auto (the system's)"},
    {"十字キー", "D-pad"},
    {"↑↓: 選ぶ　←→: 変える　Z: 決定　Esc: 戻る",
     "↑↓: choose   ←→: change   Z: confirm   Esc: back"},
    {"Delete: 2 つめのキーを消す　Esc: 戻る", "Delete: clear the second key   Esc: back"},
    {"新しいキーを押してください (Esc: やめる)", "Press the new key (Esc: cancel)"},
    {"新しいパッドのボタンを押してください (Esc: やめる)",
     "Press the new pad button (Esc: cancel)"},
    {"初期設定に戻しますか?　Z: はい　Esc: いいえ", "Restore the defaults?   Z: yes   Esc: no"},
    {"そのキーは使えません", "That key cannot be used"},
    {"Enter と Space はポーズに使えません", "Enter and Space cannot pause"},
    {"そのキーはほかの役のただ一つのキーです", "That key is another role's only key"},
    {"これより大きなウインドウは画面に入りません", "A larger window does not fit this screen"},
};

} // namespace

const char* GameTextIn(TextId id, GameLanguage language) {
    if (id < 0 || id >= TextIdCount || language < 0 || language >= LanguageCount)
        return "";
    return Texts[id][language];
}

const char* GameText(TextId id) {
    return GameTextIn(id, LanguageInForce);
}
