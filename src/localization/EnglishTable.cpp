// SPDX-License-Identifier: GPL-3.0-or-later
#include "localization/LanguageTables.h"

#include <array>

namespace quorvane {

namespace {

// Each row pairs a key with its text, sorted by key name in ASCII order, so
// progressSaveFailedOther precedes progressSavedAgain. The array size is l10nCaseCount: one row
// too many stops the build, but a missing row compiles and leaves an entry made from empty braces
// at the end. The outer braces belong to std::array, the inner ones to the array it wraps.
// Adjacent literals join with nothing between them, so a wrapped sentence needs its own trailing
// space, and a line break exists only where \n is written. Keep the markers %1 and %2 when
// rewording; in "%1%" the last percent sign is plain text.
constexpr std::array<LanguageTableEntry, l10nCaseCount> entries{{
    {L10n::chapter1Subtitle, "Where it all began"},
    {L10n::chapter1Title, "Child's Room"},
    {L10n::chapter2Subtitle, "The pursuit of knowledge"},
    {L10n::chapter2Title, "University Halls"},
    {L10n::chapter3Subtitle, "Where truth hurts"},
    {L10n::chapter3Title, "Silent Laboratory"},
    {L10n::chapter4Subtitle, "The final equation"},
    {L10n::chapter4Title, "End of Memory"},
    {L10n::closingUnsavedClose, "Close anyway"},
    {L10n::closingUnsavedMessage, "The game tried once more to save as you closed it, and the disk still does not take it. If you close the game now, this is lost:"},
    {L10n::closingUnsavedProgress, "the levels you solved and the work you saved since the last save that worked"},
    {L10n::closingUnsavedScores, "the best times and achievements you earned since the last save that worked"},
    {L10n::closingUnsavedStay, "Keep playing"},
    {L10n::closingUnsavedStory, "which parts of the story you have seen"},
    {L10n::closingUnsavedTitle, "Some progress is not saved"},
    {L10n::closingUnsavedTutorials, "which tutorials you have seen"},
    {L10n::commonBackToLevels, "Back to levels"},
    {L10n::commonBackToLevelsHint, "Return to the level selection screen"},
    {L10n::commonContinue, "Continue"},
    {L10n::commonNextLevel, "Next level"},
    {L10n::commonNextLevelHint, "Start the next level"},
    {L10n::commonOk, "OK"},
    {L10n::commonReplay, "Replay"},
    {L10n::commonReplayHint, "Restarts the current level"},
    {L10n::dialogDebugResetConfirm, "Reset Everything"},
    {L10n::dialogDebugResetStoryFragmentsConfirm, "Reset Fragments"},
    {L10n::dialogDebugResetStoryFragmentsMessage,
     "This will make all post-level story fragments appear again. Level progress will be preserved."},
    {L10n::dialogDebugResetStoryFragmentsTitle, "Reset shown post-level fragments?"},
    {L10n::dialogDebugResetTitle, "Reset All Game Progress?"},
    {L10n::dialogExitCancel, "Cancel"},
    {L10n::dialogExitConfirm, "Exit"},
    {L10n::dialogExitTitle, "Exit Quorvane?"},
    {L10n::dialogResetCancel, "Cancel"},
    {L10n::dialogResetConfirm, "Reset everything"},
    {L10n::dialogResetMessage,
     "This will delete all completed levels, saved sessions, story progress, and tutorial state. "
     "This action cannot be undone."},
    {L10n::dialogResetTitle, "Reset saved progress?"},
    {L10n::gameAlreadyRunning,
     "Quorvane is already running and keeps its progress in %1. Only one copy can keep progress there at a time, "
     "so this one closes without touching your files."},
    {L10n::gameComparePanelGizmo, "Axis Gizmo"},
    {L10n::gameComparePanelLabelMatched, "Matches reference"},
    {L10n::gameComparePanelLabelNotMatched, "Build until result matches reference"},
    {L10n::gameComparePanelReference, "Reference"},
    {L10n::gameComparePanelResult, "Result"},
    {L10n::gameComparePanelSubtitle, "Result vs reference"},
    {L10n::gameComparePanelTitle, "Compare"},
    {L10n::gameFolderUnlocked,
     "Quorvane could not lock its folder %1, so it cannot tell whether another copy of the game uses it too. "
     "If a second copy runs, the two can overwrite each other's progress. Play only one copy at a time."},
    {L10n::gameFolderUnlockedPlay, "Play anyway"},
    {L10n::gameFolderUnlockedQuit, "Quit"},
    {L10n::languageNameCs, "Czech"},
    {L10n::languageNameCsHint, "Nastaví jazyk aplikace na češtinu"},
    {L10n::languageNameEn, "English"},
    {L10n::languageNameEnHint, "Sets app language to English"},
    {L10n::menuClose, "Close"},
    {L10n::menuCloseHint, "Closes the menu"},
    {L10n::menuDebugResetAll, "Reset All Progress"},
    {L10n::menuDebugResetAllHint, "Debug: resets all game progress"},
    {L10n::menuDebugResetStoryFragments, "Reset Post-Level Fragments"},
    {L10n::menuDebugResetStoryFragmentsHint, "Debug: shows all post-level story fragments again"},
    {L10n::menuDebugUnlockAll, "Unlock All Levels"},
    {L10n::menuDebugUnlockAllHint, "Debug: unlocks all levels"},
    {L10n::menuExitGame, "Exit game"},
    {L10n::menuExitGameHint, "Quits the app after confirmation"},
    {L10n::menuLanguageSettings, "Language settings"},
    {L10n::menuLanguageSettingsHint, "Opens language settings"},
    {L10n::menuMusicOff, "Music: Off"},
    {L10n::menuMusicOffHint, "Tap to turn on background music"},
    {L10n::menuMusicOn, "Music: On"},
    {L10n::menuMusicOnHint, "Tap to turn off background music"},
    {L10n::menuPanelHint, "Choose an option to leave the menu"},
    {L10n::menuResetSavedProgress, "Reset saved progress"},
    {L10n::menuResetSavedProgressHint, "Deletes saved progress after confirmation"},
    {L10n::menuTitle, "Menu"},
    {L10n::menuTriggerHint, "Opens the main menu overlay"},
    {L10n::missionBriefBody,
     "Welcome, operator.\n"
     "The subject's memory is damaged. What is left of it survives only as points on a grid.\n"
     "Rebuild each memory by composing the formula that puts every point back in its place.\n"
     "Sector 1: Child's Room. Reconstruction begins now."},
    {L10n::missionBriefButton, "Begin"},
    {L10n::missionBriefButtonHint, "Starts first mission"},
    {L10n::missionBriefTitle, "BRIEFING"},
    {L10n::narrativeCh1L01Flavor,
     "Under the desk lamp, Dad pressed his pencil to the squared paper and left a single dot. "
     "\"Every picture starts here,\" he said. I didn't believe him yet."},
    {L10n::narrativeCh1L01Title, "The Dot"},
    {L10n::narrativeCh1L02Flavor,
     "My first drawbook had a ruler tucked into its spine. I drew one line from corner to corner, "
     "slow and straight, and felt I had cut the page into two whole worlds."},
    {L10n::narrativeCh1L02Title, "Pencil Line"},
    {L10n::narrativeCh1L03Flavor,
     "Our staircase had sixteen steps. I counted them every night on the way to bed, one up, "
     "one across, until counting felt like climbing and climbing like counting."},
    {L10n::narrativeCh1L03Title, "The Staircase"},
    {L10n::narrativeCh1L04Flavor,
     "The window above my bed was split into four panes by a wooden cross. Each winter I gave "
     "every pane a name and waited to see which one the frost would choose first."},
    {L10n::narrativeCh1L04Title, "The Window"},
    {L10n::narrativeCh1L05Flavor,
     "Mom folded a square of paper from corner to corner and ran her thumbnail along the crease. "
     "\"Now each half knows the other,\" she said, and opened it again."},
    {L10n::narrativeCh1L05Title, "Paper Fold"},
    {L10n::narrativeCh1L06Flavor,
     "A butterfly rested on the windowsill just long enough for me to see it: the left wing "
     "mirrored the right. I drew it twice that day, and both drawings agreed."},
    {L10n::narrativeCh1L06Title, "Butterfly Wings"},
    {L10n::narrativeCh1L07Flavor,
     "The curtain was always half drawn. On the shaded side of the room I kept my secrets, on the "
     "bright side my drawings. The line between them never moved."},
    {L10n::narrativeCh1L07Title, "The Curtain"},
    {L10n::narrativeCh1L08Flavor,
     "Grandpa taught me chess on a board with one chipped square. I learned the colors before the "
     "rules: light, dark, light, dark, never two alike side by side."},
    {L10n::narrativeCh1L08Title, "The Chessboard"},
    {L10n::narrativeCh1L09Flavor,
     "Dad fixed a shelf into the corner, one board down the wall and one beneath the ceiling. "
     "\"A corner is where two straight lines agree,\" he said."},
    {L10n::narrativeCh1L09Title, "Corner Shelf"},
    {L10n::narrativeCh1L10Flavor,
     "On rainy Sundays I built a pillow fort on my bed: a long low wall first, then a taller tower "
     "in the corner. It always fell, and I always built it again, exactly the same."},
    {L10n::narrativeCh1L10Title, "Pillow Fort"},
    {L10n::narrativeCh1L11Flavor,
     "Grandma sewed my rug from old shirts: two big patches side by side, one sitting a little "
     "higher than the other. I used to jump across the seam as if it were a river."},
    {L10n::narrativeCh1L11Title, "Patchwork Rug"},
    {L10n::narrativeCh1L12Flavor,
     "I stacked my wooden blocks into a tower, narrow at the bottom and wide at the top. Everyone "
     "said it would fall. It never did, but I never found the block that would finish it."},
    {L10n::narrativeCh1L12Title, "Unfinished Tower"},
    {L10n::narrativeCh1L13Flavor,
     "My toy box had no lid, only walls and a floor. Every evening I threw everything in, and every "
     "morning I tipped it all out, as if the room had to be rebuilt from zero."},
    {L10n::narrativeCh1L13Title, "Open Toy Box"},
    {L10n::narrativeCh1L14Flavor,
     "An empty frame hung on my wall. Mom said I could put in it anything I wanted to remember. I "
     "kept changing my mind, so it stayed empty, waiting for the right picture."},
    {L10n::narrativeCh1L14Title, "Picture Frame"},
    {L10n::narrativeCh1L15Flavor,
     "Dad and I built a kite from two sticks and orange paper with a white border. On the hill it "
     "climbed until the string ran out, and for a moment I held the whole sky."},
    {L10n::narrativeCh1L15Title, "The Kite"},
    {L10n::narrativeCh1L16Flavor,
     "My globe, a round green toy that spun on a brass pin, cracked when I dropped it. Dad glued it, "
     "but it never spun the same. It was the first thing I could not mend."},
    {L10n::narrativeCh1L16Title, "Broken Toy"},
    {L10n::narrativeCh2L01Flavor,
     "> SYSTEM: Depth channel online > Third axis restored. Sector 2 now renders in volume. First "
     "stable structure: a single column rising through the center of the grid. The subject's "
     "memories have depth again."},
    {L10n::narrativeCh2L01Title, "Center Pillar"},
    {L10n::narrativeCh2L02Flavor,
     "> Logged: Orientation day > A wide staircase crossed the university atrium from one corner to the "
     "opposite one. I climbed it with my acceptance letter in my hand and did not look down once."},
    {L10n::narrativeCh2L02Title, "Corner Diagonal"},
    {L10n::narrativeCh2L03Flavor,
     "> Logged: First lecture > The professor drew three lines on the board, red, green and blue, "
     "meeting at a single point. \"Everything you will ever measure lives here,\" he said. I copied "
     "that cross into every notebook I owned."},
    {L10n::narrativeCh2L03Title, "Axis Cross"},
    {L10n::narrativeCh2L04Flavor,
     "> Logged: Dormitory, room 411 > My room was a cube, four meters every way, walls, floor and "
     "ceiling the same faded red. I filled it with books until it felt solid, as if nothing could "
     "get in or out."},
    {L10n::narrativeCh2L04Title, "Solid Cube"},
    {L10n::narrativeCh2L05Flavor,
     "> Logged: Library, reading room B > A wide desk on four short legs became my second home. I "
     "spread my notes over it in one flat layer, x one way and z the other, and worked until the "
     "lamps went out."},
    {L10n::narrativeCh2L05Title, "Study Desk (XZ)"},
    {L10n::narrativeCh2L06Flavor,
     "> Memory reconstruction: Biology practical > A glass slide stood upright in the microscope "
     "clamp, thin as a thought. Through the lens a whole world fitted into one plane. I wondered "
     "whether memories were kept the same way."},
    {L10n::narrativeCh2L06Title, "Specimen Slide (YZ)"},
    {L10n::narrativeCh2L07Flavor,
     "> Memory reconstruction: Night before the exam > One page of my notebook held the whole "
     "course, every formula pressed flat between its margins. I propped it against the lamp and "
     "read it until it started reading me."},
    {L10n::narrativeCh2L07Title, "Notebook Page (XY)"},
    {L10n::narrativeCh2L08Flavor,
     "> Memory reconstruction: The old observatory > Four brown pillars still held up a roof that "
     "was no longer there. We went there at night to count the stars between them. For once, "
     "someone counted with me."},
    {L10n::narrativeCh2L08Title, "Corner Pillars"},
    {L10n::narrativeCh2L09Flavor,
     "> Memory reconstruction: Laboratory induction > Each of us was given a box without a lid for "
     "our equipment. Mine stood open on the bench all year. I liked that I could always see what "
     "was inside it."},
    {L10n::narrativeCh2L09Title, "Lidless Box"},
    {L10n::narrativeCh2L10Flavor,
     "> Logged: Service corridor C > The passage between the faculty and the labs was a perfect "
     "square tunnel with a lamp every sixteen steps. Students were not allowed in. I walked it "
     "every morning anyway, counting the lights."},
    {L10n::narrativeCh2L10Title, "Square Tunnel"},
    {L10n::narrativeCh2L11Flavor,
     "> Memory reconstruction: The library stairwell > Those stairs rose two ways at once, upward "
     "and inward, so every landing was smaller than the one before. I liked to sit on the top "
     "step, where the building ran out of room."},
    {L10n::narrativeCh2L11Title, "3D Stairs"},
    {L10n::narrativeCh2L12Flavor,
     "> Logged: Thesis proposal > I modeled memory as a sphere: every recollection the same "
     "distance from one center, every moment equally close to the self. The committee called it "
     "elegant. Nerath called me the next day."},
    {L10n::narrativeCh2L12Title, "Sphere"},
    {L10n::narrativeCh2L13Flavor,
     "> Memory reconstruction: Two models > Side by side on my screen: the blue sphere I designed "
     "and the yellow one Nerath built from it. Wherever they overlapped, theirs won. I should have "
     "asked why back then."},
    {L10n::narrativeCh2L13Title, "Twin Spheres"},
    {L10n::narrativeCh2L14Flavor,
     "> Memory reconstruction: Late shift > The test lattice alternated every cell, filled, empty, "
     "filled, empty, in all three directions. Like Grandpa's chessboard, except this game had no "
     "edges and I lost track of whose move it was."},
    {L10n::narrativeCh2L14Title, "Voxel Checker"},
    {L10n::narrativeCh2L15Flavor,
     "> Logged: Graduation > They seated us on tiers like a pyramid, the widest row at the bottom "
     "and a single name at the top. Mine was not at the top. I was glad: from the lower rows you "
     "could still see the sky."},
    {L10n::narrativeCh2L15Title, "Pyramid"},
    {L10n::narrativeCh2L16Flavor,
     "> Logged: Contract signed > The Nerath lobby had a spiral staircase in sixteen colors. I "
     "climbed it to the top floor to sign my contract. Each step wiped out a little of the one "
     "before. I did not notice that either."},
    {L10n::narrativeCh2L16Title, "Helix"},
    {L10n::preferencesFileKeptAside, "Your preferences could not be read (the file is damaged, far too large or no plain file of yours). It was kept, untouched, as %1; the game starts with its default settings."},
    {L10n::preferencesFileLeftUntouched, "Your preferences could not be read, and the file %1 could not be moved aside either. It is left untouched and will not be overwritten; your settings last until the game closes."},
    {L10n::preferencesFileReplaced, "While the game ran, its preferences file was replaced by something it does not write through (a link it did not start with, or a damaged file). That was kept, untouched, as %1; your settings are saved in a new file in its place."},
    {L10n::progressFileHardLinked, "The file %1 has a second name elsewhere (a hard link). The game saves by replacing the file whole, so from the next save on that other name keeps your progress as it is now. A symbolic link keeps following."},
    {L10n::progressFileKeptAside, "Some saved progress could not be read. It was kept, untouched, as %1 so that nothing is lost; the game starts without it."},
    {L10n::progressFileLeftUntouched, "Some saved progress could not be read, and the file %1 could not be moved aside either. It is left untouched and will not be overwritten; the game starts without it."},
    {L10n::progressFolderMoved, "The game's data folder was renamed while the game ran, and another copy of the game now uses a new folder in its place. Your progress is saved in %1 from now on; the next start will not look there, so move it back once the other copy has closed."},
    {L10n::progressLinkKeptAside, "A link was put in the place of a progress file while the game ran. The game does not write through it: the link was kept, untouched, as %1, and your progress is saved in a file of the game's own. Make such links while the game is closed."},
    {L10n::progressSaveFailedDamagedFile, "Your progress could not be saved: the damaged file %1 could not be moved aside, so nothing is written over it. The game keeps playing, but this part of your progress stays unsaved until a later start can move the file aside."},
    {L10n::progressSaveFailedNoSpace, "Your progress could not be saved: the disk that holds the folder %1 is full. The game keeps playing and tries again at the next save."},
    {L10n::progressSaveFailedOther, "Your progress could not be saved (%1). The game keeps playing and tries again at the next save."},
    {L10n::progressSaveFailedPermission, "Your progress could not be saved: the game may not write in its folder %1. It keeps playing and tries again at the next save."},
    {L10n::progressSavedAgain, "Your progress is saved again."},
    {L10n::progressSessionKeptAside, "Some unfinished level could not be opened as it was saved, so the game does not show it. The progress file as it was is kept, untouched, as %1; the rest of your progress is here."},
    {L10n::progressSessionOnlyFolder, "Nothing can be saved in the folder %1: it could not be made (%2). You can play, but your progress is gone when the game closes."},
    {L10n::progressSessionOnlyNoHome, "The game has no home folder to keep your files in (HOME is unset, relative or the root folder). You can play, but your progress and settings are gone when the game closes."},
    {L10n::scoresAccessPoint, "Scores"},
    {L10n::scoresAccessPointHint, "Shows your best times and achievements"},
    {L10n::scoresAchievementAllClear, "All Clear"},
    {L10n::scoresAchievementAllClearDetail, "Solve every level of the game"},
    {L10n::scoresAchievementChapterOne, "Chapter One"},
    {L10n::scoresAchievementChapterOneDetail, "Solve every level of chapter 1"},
    {L10n::scoresAchievementDimensionShift, "Dimension Shift"},
    {L10n::scoresAchievementDimensionShiftDetail, "Solve the first level of chapter 2"},
    {L10n::scoresAchievementFirstClear, "First Clear"},
    {L10n::scoresAchievementFirstClearDetail, "Solve any level"},
    {L10n::scoresAchievementFiveClears, "Five Clears"},
    {L10n::scoresAchievementFiveClearsDetail, "Solve five levels"},
    {L10n::scoresAchievementStoryReader, "Story Reader"},
    {L10n::scoresAchievementStoryReaderDetail, "See every story fragment"},
    {L10n::scoresAchievements, "Achievements"},
    {L10n::scoresBestTimes, "Best times"},
    {L10n::scoresClose, "Close"},
    {L10n::scoresCloseHint, "Closes the scores"},
    {L10n::scoresLevelCaption, "Chapter %1 · Level %2"},
    {L10n::scoresNoTimes, "No best times yet: solve a level to set one."},
    {L10n::scoresPanelHint, "Your best times and achievements, kept on this computer"},
    {L10n::scoresPercent, "%1%"},
    {L10n::scoresTitle, "Scores"},
    {L10n::startScreenButtonContinue, "Continue"},
    {L10n::startScreenButtonStart, "Start Game"},
    {L10n::storyCh1MemoryL04,
     "I remember the night Dad taught me coordinates.\n"
     "He tapped the glass: \"Four panes. Count across, then up. Every frost flower has an address.\"\n"
     "I fell asleep giving addresses to the stars."},
    {L10n::storyCh1MemoryL08,
     "Grandpa never let me win.\n"
     "\"If I let you win, you learn nothing about the board,\" he said.\n"
     "The day I finally beat him, he wrote the date on the chipped square. I still know exactly "
     "where it is."},
    {L10n::storyCh1MemoryL12,
     "Mom often worked late, at a desk buried in squared paper.\n"
     "Once I asked her what she was building.\n"
     "\"A place where nothing gets lost,\" she said.\n"
     "For years I searched every drawer for that place."},
    {L10n::storyCh1OutroL16,
     "My room is whole again.\n"
     "Every dot, every line, every corner is back where it was, and the globe still wears its "
     "crack.\n"
     "Then I grew up. I packed my drawbook and left for the city.\n"
     "Some of what I took with me, I should have left behind."},
    {L10n::storyCh2Intro,
     "> VELMORA v2.1: sector 1 sealed\n"
     "> Planar reconstruction: 16/16 complete\n"
     "> Loading sector 2: UNIVERSITY HALLS\n"
     "> Warning: data stored in three dimensions\n"
     "> Z axis enabled. Proceed, operator."},
    {L10n::storyCh2MemoryL04,
     "The first night in the dorm I couldn't sleep.\n"
     "The walls were too close and too even.\n"
     "I called Mom. \"Measure the room,\" she said. \"Once you know its size, it can't frighten you.\"\n"
     "I measured it twice. She was right both times."},
    {L10n::storyCh2MemoryL08,
     "His name was Aren.\n"
     "He counted stars faster than I did and got the number wrong on purpose, so that I would "
     "correct him.\n"
     "We stayed among the pillars until the sky turned gray.\n"
     "I can still see his face. I can no longer hear his voice."},
    {L10n::storyCh2MemoryL12,
     "The call came at dawn. A woman from Nerath Systems said my sphere model was exactly what they "
     "needed.\n"
     "\"Needed for what?\" I asked.\n"
     "She laughed as if I had made a joke. I laughed too.\n"
     "I don't remember what was funny."},
    {L10n::storyCh2OutroL16,
     "On my first day at Nerath they gave me a badge, a white coat and a door at the end of a very "
     "quiet corridor.\n"
     "Behind it was the laboratory.\n"
     "This is where the memories begin to resist. Whatever happened in there, part of me does not "
     "want it rebuilt."},
    {L10n::storyMemoryRestoredTitle, "Memory restored"},
    {L10n::storyTypeChapterIntro, "Prologue"},
    {L10n::storyTypeChapterOutro, "Epilogue"},
    {L10n::storyTypeMemory, "Memory"},
    {L10n::storyTypeSystemLog, "System log"},
    {L10n::storyTypeVideo, ""},
    {L10n::tutorialCh1L01P1,
     "MEMORY FRAGMENT DETECTED\n"
     "\n"
     "This memory is damaged: its picture survives only as data scattered over a grid.\n"
     "To restore it, compose the right formula. The formula decides at which coordinates the data "
     "appears, and in what color."},
    {L10n::tutorialCh1L01P2,
     "The workspace is a 16×16 grid.\n"
     "X runs from left to right and Y from bottom to top, both from 0 to 15.\n"
     "Every point has its coordinates [X, Y]: the bottom-left corner is [0, 0], the top-right "
     "corner [15, 15]."},
    {L10n::tutorialCh1L01P3And,
     "AND joins two conditions into one. It holds only where both of them hold at once."},
    {L10n::tutorialCh1L01P3Color,
     "Color paints every point where the condition in its slot holds, in the color you pick."},
    {L10n::tutorialCh1L01P3Equals,
     "Equals compares two values. It holds only at the points where both sides are the same."},
    {L10n::tutorialCh1L01P3Intro,
     "This level gives you five kinds of blocks. Each does one simple job; together they describe "
     "where the color belongs."},
    {L10n::tutorialCh1L01P3Number,
     "Number is a fixed value that you set yourself, such as 0 for the first row or column."},
    {L10n::tutorialCh1L01P3Variables,
     "X and Y stand for the coordinates of the point being checked. Every point is checked in turn."},
    {L10n::tutorialCh1L01P4,
     "Build your first condition: drag a Color block from the palette onto the canvas, then fill "
     "its slot with a condition.\n"
     "For the bottom-left point, use X = 0 AND Y = 0.\n"
     "Goal: a single blue point at [0, 0]."},
    {L10n::tutorialCh2L01P1,
     "TRANSITION TO 3D\n"
     "\n"
     "From now on, every point has depth as well.\n"
     "You are no longer drawing pictures on a page: you are building volumes in space."},
    {L10n::tutorialCh2L01P2,
     "Coordinates are now [X, Y, Z].\n"
     "X runs from left to right, Y from bottom to top, and the new Z axis runs into the depth, "
     "each from 0 to 15.\n"
     "Changing Z moves you from one layer of the grid to the next."},
    {L10n::tutorialCh2L01P3,
     "A new variable joins X and Y: Z.\n"
     "Just like them, it is a coordinate of the point being evaluated; this one tells its depth."},
    {L10n::tutorialCh2L01P4,
     "Goal: the center pillar.\n"
     "Use X = 8 AND Z = 8. X and Z are fixed while Y stays free, so the column grows upward from "
     "the bottom of the grid to the top."},
    {L10n::tutorialNavigationBack, "Back"},
    {L10n::tutorialNavigationNext, "Next"},
    {L10n::tutorialNavigationStart, "Start"},
    {L10n::tutorialTitle, "TUTORIAL"},
    {L10n::videoplayerSkip, "Skip"},
    {L10n::workspaceCanvasHint, "Long press blocks to drag and connect"},
}};

} // namespace

// Gives read-only access to the whole table in row order, without searching it or copying a row.
// The span holds just a pointer and a length, and the array it points to has static storage, so a
// caller may keep the span for as long as the program's normal code runs and has nothing to free.
// Repeated calls yield views of the same rows. Because the rows are constants fixed at compile
// time, calls from several threads need no lock, and a call made while other static objects are
// still being initialized already finds the table filled.
std::span<const LanguageTableEntry> englishTable()
{
    // The array converts implicitly to a span of const entries, which takes its length from the
    // array type, so the size is always l10nCaseCount, whatever number of rows was written out.
    // This is valid after the return only because entries lives at namespace scope; moving it into
    // the function as an ordinary local would leave the caller with a dangling view. The unnamed
    // namespace keeps the name entries private to this source file, which makes this function the
    // way in for other code.
    return entries;
}

} // namespace quorvane
