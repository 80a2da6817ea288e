// SPDX-License-Identifier: GPL-3.0-or-later
#include "localization/LanguageTables.h"

#include <array>

namespace quorvane {

namespace {

// Supplies the Czech text for the localization keys as a compile-time table, which czechTable()
// exposes as a read-only view. Rows pair a key with its text and run in alphabetical order of the
// key names; more rows than l10nCaseCount do not compile. Neighbouring string literals join
// without a separator, so a sentence split over two lines needs its space inside the quotes, while
// \n starts a new line. Markers such as %1 and %2 are placeholders and must survive rewording.
// Tutorial texts quote exact formulas and coordinates from 0 to 15, so they have to agree with the
// levels they describe.
constexpr std::array<LanguageTableEntry, l10nCaseCount> entries{{
    {L10n::chapter1Subtitle, "Kde všechno začalo"},
    {L10n::chapter1Title, "Dětský pokoj"},
    {L10n::chapter2Subtitle, "Cesta za poznáním"},
    {L10n::chapter2Title, "Univerzitní sály"},
    {L10n::chapter3Subtitle, "Kde pravda bolí"},
    {L10n::chapter3Title, "Laboratoř ticha"},
    {L10n::chapter4Subtitle, "Poslední rovnice"},
    {L10n::chapter4Title, "Konec paměti"},
    {L10n::closingUnsavedClose, "Přesto zavřít"},
    {L10n::closingUnsavedMessage, "Hra se při zavírání pokusila uložit ještě jednou a disk to stále nepřijímá. Když ji teď zavřeš, ztratí se:"},
    {L10n::closingUnsavedProgress, "vyřešené úrovně a uložená rozdělaná práce od posledního úspěšného uložení"},
    {L10n::closingUnsavedScores, "nejlepší časy a úspěchy získané od posledního úspěšného uložení"},
    {L10n::closingUnsavedStay, "Hrát dál"},
    {L10n::closingUnsavedStory, "záznam o tom, které části příběhu už znáš"},
    {L10n::closingUnsavedTitle, "Část postupu není uložená"},
    {L10n::closingUnsavedTutorials, "záznam o tom, které návody už znáš"},
    {L10n::commonBackToLevels, "Zpět na úrovně"},
    {L10n::commonBackToLevelsHint, "Návrat na výběr úrovní"},
    {L10n::commonContinue, "Pokračovat"},
    {L10n::commonNextLevel, "Další úroveň"},
    {L10n::commonNextLevelHint, "Spustit další úroveň"},
    {L10n::commonOk, "OK"},
    {L10n::commonReplay, "Znovu"},
    {L10n::commonReplayHint, "Restartuje aktuální úroveň"},
    {L10n::dialogDebugResetConfirm, "Resetovat vše"},
    {L10n::dialogDebugResetStoryFragmentsConfirm, "Resetovat fragmenty"},
    {L10n::dialogDebugResetStoryFragmentsMessage,
     "Tímto znovu zpřístupníš všechny post-level story fragmenty. Postup levelů zůstane zachován."},
    {L10n::dialogDebugResetStoryFragmentsTitle, "Resetovat zobrazené post-level fragmenty?"},
    {L10n::dialogDebugResetTitle, "Resetovat celý herní postup?"},
    {L10n::dialogExitCancel, "Zrušit"},
    {L10n::dialogExitConfirm, "Ukončit"},
    {L10n::dialogExitTitle, "Ukončit Quorvane?"},
    {L10n::dialogResetCancel, "Zrušit"},
    {L10n::dialogResetConfirm, "Resetovat vše"},
    {L10n::dialogResetMessage,
     "Smaže dokončené levely, uložené session, příběh a tutorial. Tuto akci nelze vrátit."},
    {L10n::dialogResetTitle, "Reset uloženého postupu?"},
    {L10n::gameAlreadyRunning,
     "Quorvane už běží a ukládá postup do složky %1. Postup tam může ukládat jen jedna kopie hry, "
     "proto se tato zavře a tvých souborů se nedotkne."},
    {L10n::gameComparePanelGizmo, "Osa X/Y/Z"},
    {L10n::gameComparePanelLabelMatched, "Shoduje se s předlohou"},
    {L10n::gameComparePanelLabelNotMatched, "Skládej, dokud se výsledek neshoduje s předlohou"},
    {L10n::gameComparePanelReference, "Předloha"},
    {L10n::gameComparePanelResult, "Výsledek"},
    {L10n::gameComparePanelSubtitle, "Výsledek vs Vzor"},
    {L10n::gameComparePanelTitle, "Srovnání"},
    {L10n::gameFolderUnlocked,
     "Quorvane nemohl zamknout svou složku %1, a tak nepozná, jestli ji nepoužívá i jiná kopie hry. "
     "Pokud poběží druhá kopie, mohou si navzájem přepsat postup. Hraj vždy jen s jednou kopií."},
    {L10n::gameFolderUnlockedPlay, "Přesto hrát"},
    {L10n::gameFolderUnlockedQuit, "Ukončit"},
    {L10n::languageNameCs, "Čeština"},
    {L10n::languageNameCsHint, "Nastaví jazyk aplikace na češtinu"},
    {L10n::languageNameEn, "Angličtina"},
    {L10n::languageNameEnHint, "Sets app language to English"},
    {L10n::menuClose, "Zavřít"},
    {L10n::menuCloseHint, "Zavře menu"},
    {L10n::menuDebugResetAll, "Reset všeho postupu"},
    {L10n::menuDebugResetAllHint, "Debug: resetuje veškerý herní postup"},
    {L10n::menuDebugResetStoryFragments, "Reset post-level fragmentů"},
    {L10n::menuDebugResetStoryFragmentsHint, "Debug: znovu zobrazí všechny post-level story fragmenty"},
    {L10n::menuDebugUnlockAll, "Odemknout všechny levely"},
    {L10n::menuDebugUnlockAllHint, "Debug: odemkne všechny levely"},
    {L10n::menuExitGame, "Ukončit hru"},
    {L10n::menuExitGameHint, "Ukončí aplikaci po potvrzení"},
    {L10n::menuLanguageSettings, "Nastavení jazyka"},
    {L10n::menuLanguageSettingsHint, "Otevře nastavení jazyka"},
    {L10n::menuMusicOff, "Hudba: Vypnuto"},
    {L10n::menuMusicOffHint, "Klepnutím zapnete hudbu na pozadí"},
    {L10n::menuMusicOn, "Hudba: Zapnuto"},
    {L10n::menuMusicOnHint, "Klepnutím vypnete hudbu na pozadí"},
    {L10n::menuPanelHint, "Menu opustíte výběrem jedné z možností"},
    {L10n::menuResetSavedProgress, "Reset uloženého postupu"},
    {L10n::menuResetSavedProgressHint, "Smaže uložený postup po potvrzení"},
    {L10n::menuTitle, "Menu"},
    {L10n::menuTriggerHint, "Otevře hlavní menu"},
    {L10n::missionBriefBody,
     "Vítejte, operátore.\n"
     "Paměť subjektu je poškozená. Co z ní zbylo, přežívá jen jako body v mřížce.\n"
     "Každou vzpomínku obnovíte sestavením vzorce, který vrátí každý bod na jeho místo.\n"
     "Sektor 1: Dětský pokoj. Rekonstrukce začíná."},
    {L10n::missionBriefButton, "Začít"},
    {L10n::missionBriefButtonHint, "Spustí první misi"},
    {L10n::missionBriefTitle, "MISE"},
    {L10n::narrativeCh1L01Flavor,
     "Pod stolní lampou přitiskl táta tužku na čtverečkovaný papír a nechal na něm jedinou tečku. "
     "„Každý obrázek začíná tady,“ řekl. Tehdy jsem mu to ještě nevěřila."},
    {L10n::narrativeCh1L01Title, "Tečka"},
    {L10n::narrativeCh1L02Flavor,
     "Můj první skicák měl ve hřbetu zastrčené pravítko. Nakreslila jsem jedinou čáru z rohu do "
     "rohu, pomalu a rovně, a připadalo mi, že jsem stránku rozdělila na dva celé světy."},
    {L10n::narrativeCh1L02Title, "Čára tužkou"},
    {L10n::narrativeCh1L03Flavor,
     "Naše schodiště mělo šestnáct schodů. Každý večer cestou do postele jsem je počítala, krok "
     "nahoru, krok vpřed, až mi počítání splynulo se stoupáním a stoupání s počítáním."},
    {L10n::narrativeCh1L03Title, "Schody"},
    {L10n::narrativeCh1L04Flavor,
     "Okno nad mou postelí rozděloval dřevěný kříž na čtyři tabulky. Každou zimu jsem jim dávala "
     "jména a čekala, kterou si mráz vybere jako první."},
    {L10n::narrativeCh1L04Title, "Okno"},
    {L10n::narrativeCh1L05Flavor,
     "Máma přeložila čtverec papíru z rohu do rohu a přejela přehyb nehtem. „Teď o sobě obě "
     "poloviny vědí,“ řekla a zase ho rozložila."},
    {L10n::narrativeCh1L05Title, "Přehyb papíru"},
    {L10n::narrativeCh1L06Flavor,
     "Na parapet usedl motýl a zůstal tam dost dlouho na to, abych si ho stihla prohlédnout: levé křídlo "
     "zrcadlilo pravé. Ten den jsem ho nakreslila dvakrát a obě kresby se shodovaly."},
    {L10n::narrativeCh1L06Title, "Motýlí křídla"},
    {L10n::narrativeCh1L07Flavor,
     "Záclona byla vždycky zatažená jen napůl. Ve stinné části pokoje jsem schovávala svá "
     "tajemství, ve světlé své kresby. Hranice mezi nimi se nikdy nepohnula."},
    {L10n::narrativeCh1L07Title, "Záclona"},
    {L10n::narrativeCh1L08Flavor,
     "Děda mě učil šachy na šachovnici s jedním oprýskaným políčkem. Barvy jsem znala dřív než "
     "pravidla: světlá, tmavá, světlá, tmavá, nikdy dvě stejné vedle sebe."},
    {L10n::narrativeCh1L08Title, "Šachovnice"},
    {L10n::narrativeCh1L09Flavor,
     "Táta připevnil do rohu poličku, jedno prkno dolů podél zdi a druhé pod strop. „Roh je místo, "
     "kde se dvě rovné čáry shodnou,“ řekl."},
    {L10n::narrativeCh1L09Title, "Rohová polička"},
    {L10n::narrativeCh1L10Flavor,
     "O deštivých nedělích jsem si na posteli stavěla polštářovou pevnost: nejdřív dlouhou nízkou "
     "zeď, pak v rohu vyšší věž. Vždycky spadla a já ji vždycky postavila znovu, úplně stejně."},
    {L10n::narrativeCh1L10Title, "Polštářová pevnost"},
    {L10n::narrativeCh1L11Flavor,
     "Babička mi ušila koberec ze starých košil: dva velké díly vedle sebe, jeden o kousek výš než "
     "druhý. Přes šev mezi nimi jsem skákala, jako by to byla řeka."},
    {L10n::narrativeCh1L11Title, "Sešívaný koberec"},
    {L10n::narrativeCh1L12Flavor,
     "Z dřevěných kostek jsem postavila věž, dole úzkou a nahoře širokou. Všichni říkali, že "
     "spadne. Nespadla, jenže kostku, která by ji dokončila, jsem už nikdy nenašla."},
    {L10n::narrativeCh1L12Title, "Nedokončená věž"},
    {L10n::narrativeCh1L13Flavor,
     "Moje krabice na hračky neměla víko, jen stěny a dno. Každý večer jsem do ní všechno naházela "
     "a každé ráno zase vysypala, jako by se pokoj musel stavět od nuly."},
    {L10n::narrativeCh1L13Title, "Otevřená krabice na hračky"},
    {L10n::narrativeCh1L14Flavor,
     "Na zdi mi visel prázdný rámeček. Máma říkala, že do něj můžu dát cokoli, co si chci "
     "zapamatovat. Pořád jsem si to rozmýšlela, a tak zůstal prázdný a čekal na ten správný obrázek."},
    {L10n::narrativeCh1L14Title, "Rámeček na obrázek"},
    {L10n::narrativeCh1L15Flavor,
     "S tátou jsme si vyrobili draka ze dvou lišt a oranžového papíru s bílým okrajem. Na kopci "
     "stoupal, dokud nedošel provázek, a na chvíli jsem v ruce držela celé nebe."},
    {L10n::narrativeCh1L15Title, "Drak"},
    {L10n::narrativeCh1L16Flavor,
     "Můj glóbus, kulatá zelená hračka na mosazném čepu, praskl, když mi upadl. Táta ho slepil, "
     "ale už se nikdy netočil jako dřív. Byla to první věc, kterou jsem nedokázala spravit."},
    {L10n::narrativeCh1L16Title, "Rozbitá hračka"},
    {L10n::narrativeCh2L01Flavor,
     "> SYSTÉM: Hloubkový kanál online > Třetí osa obnovena. Sektor 2 se nyní vykresluje v "
     "prostoru. První stabilní struktura: jediný sloup, který stoupá středem mřížky. Vzpomínky "
     "subjektu mají znovu hloubku."},
    {L10n::narrativeCh2L01Title, "Centrální pilíř"},
    {L10n::narrativeCh2L02Flavor,
     "> Zaznamenáno: Seznamovací den > Univerzitní atrium protínalo široké schodiště z jednoho rohu až do "
     "protějšího. Vystoupala jsem po něm s přijímacím dopisem v ruce a ani jednou jsem se "
     "nepodívala dolů."},
    {L10n::narrativeCh2L02Title, "Rohová diagonála"},
    {L10n::narrativeCh2L03Flavor,
     "> Zaznamenáno: První přednáška > Profesor nakreslil na tabuli tři čáry, červenou, zelenou a "
     "modrou, které se setkaly v jediném bodě. „Všechno, co kdy změříte, žije tady,“ řekl. Ten "
     "kříž jsem si překreslila do všech svých sešitů."},
    {L10n::narrativeCh2L03Title, "Osový kříž"},
    {L10n::narrativeCh2L04Flavor,
     "> Zaznamenáno: Kolej, pokoj 411 > Můj pokoj měl tvar krychle, čtyři metry na každou stranu, "
     "stěny, podlaha i strop ve stejné vybledlé červené. Zaplnila jsem ho knihami, až se zdál "
     "pevný, jako by se dovnitř ani ven nic nedostalo."},
    {L10n::narrativeCh2L04Title, "Plná krychle"},
    {L10n::narrativeCh2L05Flavor,
     "> Zaznamenáno: Knihovna, studovna B > Široký stůl na čtyřech krátkých nohách se stal mým "
     "druhým domovem. Rozkládala jsem po něm poznámky v jediné ploché vrstvě, x jedním směrem a z "
     "druhým, a pracovala, dokud nezhasla světla."},
    {L10n::narrativeCh2L05Title, "Studijní stůl (XZ)"},
    {L10n::narrativeCh2L06Flavor,
     "> Rekonstrukce paměti: Praktikum z biologie > Ve svorce mikroskopu stálo svisle skleněné "
     "sklíčko, tenké jako myšlenka. Čočkou se do jediné roviny vešel celý svět. Napadlo mě, jestli "
     "se vzpomínky neuchovávají stejně."},
    {L10n::narrativeCh2L06Title, "Preparátové sklíčko (YZ)"},
    {L10n::narrativeCh2L07Flavor,
     "> Rekonstrukce paměti: Noc před zkouškou > Jediná stránka sešitu obsahovala celý předmět, "
     "každý vzorec vtěsnaný mezi okraje. Opřela jsem ji o lampu a četla ji tak dlouho, až začala "
     "číst ona mě."},
    {L10n::narrativeCh2L07Title, "Stránka sešitu (XY)"},
    {L10n::narrativeCh2L08Flavor,
     "> Rekonstrukce paměti: Stará hvězdárna > Čtyři hnědé sloupy pořád držely střechu, která už "
     "tam nebyla. Chodili jsme tam v noci počítat hvězdy mezi nimi. Poprvé se mnou počítal ještě "
     "někdo."},
    {L10n::narrativeCh2L08Title, "Rohové pilíře"},
    {L10n::narrativeCh2L09Flavor,
     "> Rekonstrukce paměti: Vstupní školení v laboratoři > Každý z nás dostal na vybavení krabici "
     "bez víka. Ta moje stála celý rok otevřená na pracovním stole. Líbilo se mi, že vždycky "
     "vidím, co je uvnitř."},
    {L10n::narrativeCh2L09Title, "Krabice bez víka"},
    {L10n::narrativeCh2L10Flavor,
     "> Zaznamenáno: Servisní chodba C > Průchod mezi fakultou a laboratořemi byl dokonalý "
     "čtvercový tunel se světlem po každých šestnácti krocích. Studenti tam nesměli. Přesto jsem "
     "jím každé ráno procházela a počítala světla."},
    {L10n::narrativeCh2L10Title, "Čtvercový tunel"},
    {L10n::narrativeCh2L11Flavor,
     "> Rekonstrukce paměti: Schodiště v knihovně > Ty schody stoupaly dvěma směry najednou, "
     "vzhůru a dovnitř, takže každá podesta byla menší než ta předchozí. Ráda jsem sedávala na "
     "nejvyšším schodu, kde budově došlo místo."},
    {L10n::narrativeCh2L11Title, "3D schody"},
    {L10n::narrativeCh2L12Flavor,
     "> Zaznamenáno: Návrh diplomové práce > Paměť jsem modelovala jako kouli: každá vzpomínka ve "
     "stejné vzdálenosti od jednoho středu, každá chvíle stejně blízko vlastnímu já. Komise to "
     "označila za elegantní. Druhý den mi volali z Nerathu."},
    {L10n::narrativeCh2L12Title, "Koule"},
    {L10n::narrativeCh2L13Flavor,
     "> Rekonstrukce paměti: Dva modely > Na mé obrazovce vedle sebe: modrá koule, kterou jsem "
     "navrhla, a žlutá, kterou z ní postavil Nerath. Všude, kde se překrývaly, vyhrála ta jejich. "
     "Už tehdy jsem se měla zeptat proč."},
    {L10n::narrativeCh2L13Title, "Dvojité koule"},
    {L10n::narrativeCh2L14Flavor,
     "> Rekonstrukce paměti: Pozdní směna > Testovací mřížka střídala každou buňku, plná, prázdná, "
     "plná, prázdná, ve všech třech směrech. Jako dědova šachovnice, jenže tahle hra neměla okraje "
     "a já přestala vědět, kdo je na tahu."},
    {L10n::narrativeCh2L14Title, "Voxelová šachovnice"},
    {L10n::narrativeCh2L15Flavor,
     "> Zaznamenáno: Promoce > Posadili nás na stupně jako do pyramidy, nejširší řada dole a "
     "jediné jméno úplně nahoře. To moje tam nebylo. Byla jsem za to ráda: z nižších řad bylo "
     "pořád vidět nebe."},
    {L10n::narrativeCh2L15Title, "Pyramida"},
    {L10n::narrativeCh2L16Flavor,
     "> Zaznamenáno: Podepsaná smlouva > V hale Nerathu stálo točité schodiště v šestnácti barvách. "
     "Vystoupala jsem po něm do nejvyššího patra, abych podepsala smlouvu. Každý schod trochu smazal "
     "ten předchozí. Ani toho jsem si nevšimla."},
    {L10n::narrativeCh2L16Title, "Šroubovice"},
    {L10n::preferencesFileKeptAside, "Tvoje nastavení nešlo přečíst (soubor je poškozený, příliš velký nebo to není obyčejný soubor, který patří tobě). Zůstal nedotčený jako %1; hra začíná s výchozím nastavením."},
    {L10n::preferencesFileLeftUntouched, "Tvoje nastavení nešlo přečíst a soubor %1 nešel ani odložit stranou. Zůstává nedotčený a hra ho nepřepíše; nastavení platí jen do zavření hry."},
    {L10n::preferencesFileReplaced, "Za běhu hry byl soubor s nastavením nahrazen něčím, přes co hra nezapisuje (odkazem, se kterým nezačínala, nebo poškozeným souborem). To zůstalo nedotčené jako %1; nastavení se ukládá do nového souboru na jeho místě."},
    {L10n::progressFileHardLinked, "Soubor %1 má jinde ještě druhý název (pevný odkaz). Hra ukládá tak, že soubor celý nahradí, takže od příštího uložení zůstane pod tím druhým názvem tvůj postup takový, jaký je teď. Symbolický odkaz ukládání sleduje dál."},
    {L10n::progressFileKeptAside, "Část uloženého postupu nešla přečíst. Soubor zůstal nedotčený jako %1, takže se nic neztratilo; hra začíná bez něj."},
    {L10n::progressFileLeftUntouched, "Část uloženého postupu nešla přečíst a soubor %1 nešel ani odložit stranou. Zůstává nedotčený a hra ho nepřepíše; začíná bez něj."},
    {L10n::progressFolderMoved, "Datová složka hry byla za běhu přejmenována a na jejím místě teď používá novou složku jiná spuštěná kopie hry. Tvůj postup se od teď ukládá do %1; při příštím spuštění ho tam hra hledat nebude, proto ho po zavření druhé kopie přesuň zpět."},
    {L10n::progressLinkKeptAside, "Za běhu hry byl na místo souboru s postupem dán odkaz. Hra přes něj nezapisuje: odkaz zůstal nedotčený jako %1 a tvůj postup se ukládá do vlastního souboru hry. Takové odkazy vytvářej, když hra neběží."},
    {L10n::progressSaveFailedDamagedFile, "Postup se nepodařilo uložit: poškozený soubor %1 nešel odložit stranou, a tak se přes něj nic nezapisuje. Hraje se dál, ale tato část postupu zůstane neuložená, dokud soubor nepůjde odložit při některém dalším spuštění."},
    {L10n::progressSaveFailedNoSpace, "Postup se nepodařilo uložit: na disku se složkou %1 už není místo. Hraje se dál a při dalším ukládání to hra zkusí znovu."},
    {L10n::progressSaveFailedOther, "Postup se nepodařilo uložit (%1). Hraje se dál a při dalším ukládání to hra zkusí znovu."},
    {L10n::progressSaveFailedPermission, "Postup se nepodařilo uložit: hra nesmí zapisovat do své složky %1. Hraje se dál a při dalším ukládání to zkusí znovu."},
    {L10n::progressSavedAgain, "Postup se opět daří ukládat."},
    {L10n::progressSessionKeptAside, "Některou rozehranou úroveň nešlo otevřít tak, jak byla uložena, a tak ji hra neukazuje. Soubor s postupem zůstal v původní podobě nedotčený jako %1; zbytek tvého postupu je tady."},
    {L10n::progressSessionOnlyFolder, "Do složky %1 nejde nic uložit: nepodařilo se ji vytvořit (%2). Hrát můžeš, ale po zavření hry bude tvůj postup pryč."},
    {L10n::progressSessionOnlyNoHome, "Hra nemá domovskou složku, kam by ukládala tvoje soubory (HOME chybí, je relativní nebo je to kořenová složka). Hrát můžeš, ale po zavření hry bude tvůj postup i nastavení pryč."},
    {L10n::scoresAccessPoint, "Výsledky"},
    {L10n::scoresAccessPointHint, "Ukáže tvé nejlepší časy a úspěchy"},
    {L10n::scoresAchievementAllClear, "Vše vyřešeno"},
    {L10n::scoresAchievementAllClearDetail, "Vyřeš všechny úrovně hry"},
    {L10n::scoresAchievementChapterOne, "První kapitola"},
    {L10n::scoresAchievementChapterOneDetail, "Vyřeš všechny úrovně 1. kapitoly"},
    {L10n::scoresAchievementDimensionShift, "Posun dimenze"},
    {L10n::scoresAchievementDimensionShiftDetail, "Vyřeš první úroveň 2. kapitoly"},
    {L10n::scoresAchievementFirstClear, "První řešení"},
    {L10n::scoresAchievementFirstClearDetail, "Vyřeš jakoukoli úroveň"},
    {L10n::scoresAchievementFiveClears, "Pět řešení"},
    {L10n::scoresAchievementFiveClearsDetail, "Vyřeš pět úrovní"},
    {L10n::scoresAchievementStoryReader, "Čtenář příběhu"},
    {L10n::scoresAchievementStoryReaderDetail, "Prohlédni si všechny úlomky příběhu"},
    {L10n::scoresAchievements, "Úspěchy"},
    {L10n::scoresBestTimes, "Nejlepší časy"},
    {L10n::scoresClose, "Zavřít"},
    {L10n::scoresCloseHint, "Zavře výsledky"},
    {L10n::scoresLevelCaption, "Kapitola %1 · Úroveň %2"},
    {L10n::scoresNoTimes, "Zatím žádné nejlepší časy: vyřeš úroveň a první bude tady."},
    {L10n::scoresPanelHint, "Tvé nejlepší časy a úspěchy, uložené v tomto počítači"},
    {L10n::scoresPercent, "%1 %"},
    {L10n::scoresTitle, "Výsledky"},
    {L10n::startScreenButtonContinue, "Pokračovat"},
    {L10n::startScreenButtonStart, "Spustit Hru"},
    {L10n::storyCh1MemoryL04,
     "Pamatuji si večer, kdy mě táta naučil souřadnice.\n"
     "Ťukl do skla: „Čtyři tabulky. Počítej napříč, pak nahoru. Každý ledový květ má svou adresu.“\n"
     "Usínala jsem a rozdávala adresy hvězdám."},
    {L10n::storyCh1MemoryL08,
     "Děda mě nikdy nenechal vyhrát.\n"
     "„Kdybych tě nechával vyhrávat, nic by ses o šachovnici nenaučila,“ říkal.\n"
     "V den, kdy jsem ho konečně porazila, napsal na oprýskané políčko datum. Dodnes přesně vím, "
     "kde je."},
    {L10n::storyCh1MemoryL12,
     "Máma často pracovala dlouho do noci u stolu zavaleného čtverečkovaným papírem.\n"
     "Jednou jsem se jí zeptala, co staví.\n"
     "„Místo, kde se nic neztratí,“ řekla.\n"
     "Celé roky jsem to místo hledala v každé zásuvce."},
    {L10n::storyCh1OutroL16,
     "Můj pokoj je zase celý.\n"
     "Každá tečka, každá čára, každý roh je zpátky na svém místě a glóbus má pořád svou prasklinu.\n"
     "Pak jsem vyrostla. Sbalila jsem si skicák a odjela do města.\n"
     "Něco z toho, co jsem si odvezla, jsem tam měla nechat."},
    {L10n::storyCh2Intro,
     "> VELMORA v2.1: sektor 1 uzavřen\n"
     "> Rovinná rekonstrukce: 16/16 dokončeno\n"
     "> Načítám sektor 2: UNIVERZITNÍ SÁLY\n"
     "> Varování: data uložena ve třech rozměrech\n"
     "> Osa Z aktivována. Pokračujte, operátore."},
    {L10n::storyCh2MemoryL04,
     "První noc na koleji jsem nemohla usnout.\n"
     "Stěny byly moc blízko a moc rovné.\n"
     "Zavolala jsem mámě. „Změř si ten pokoj,“ řekla. „Když znáš jeho rozměry, nemůže tě vyděsit.“\n"
     "Změřila jsem ho dvakrát. Pokaždé měla pravdu."},
    {L10n::storyCh2MemoryL08,
     "Jmenoval se Aren.\n"
     "Hvězdy počítal rychleji než já a schválně se spletl, abych ho mohla opravit.\n"
     "Zůstávali jsme mezi sloupy, dokud nebe nezešedlo.\n"
     "Jeho tvář pořád vidím. Jeho hlas už neslyším."},
    {L10n::storyCh2MemoryL12,
     "Telefon zazvonil za svítání. Žena z Nerath Systems řekla, že můj model koule je přesně to, "
     "co potřebují.\n"
     "„K čemu?“ zeptala jsem se.\n"
     "Zasmála se, jako bych žertovala. Zasmála jsem se taky.\n"
     "Nevzpomínám si, co bylo k smíchu."},
    {L10n::storyCh2OutroL16,
     "První den v Nerathu jsem dostala průkaz, bílý plášť a dveře na konci velmi tiché chodby.\n"
     "Za nimi byla laboratoř.\n"
     "Tady se vzpomínky začínají bránit. Ať se tam stalo cokoli, část mě nechce, aby se to znovu "
     "poskládalo."},
    {L10n::storyMemoryRestoredTitle, "Fragment obnoven"},
    {L10n::storyTypeChapterIntro, "Prolog"},
    {L10n::storyTypeChapterOutro, "Epilog"},
    {L10n::storyTypeMemory, "Vzpomínka"},
    {L10n::storyTypeSystemLog, "Systémový záznam"},
    {L10n::storyTypeVideo, ""},
    {L10n::tutorialCh1L01P1,
     "DETEKOVÁN FRAGMENT PAMĚTI\n"
     "\n"
     "Tato vzpomínka je poškozená: její obraz přežil jen jako data rozptýlená po mřížce.\n"
     "Obnovíš ji tak, že složíš správný vzorec. Ten určí, na kterých souřadnicích se data objeví a "
     "v jaké barvě."},
    {L10n::tutorialCh1L01P2,
     "Pracovní plocha je mřížka 16×16.\n"
     "Osa X vede zleva doprava a osa Y zdola nahoru, obě od 0 do 15.\n"
     "Každý bod má souřadnice [X, Y]: levý dolní roh je [0, 0], pravý horní roh [15, 15]."},
    {L10n::tutorialCh1L01P3And,
     "AND spojí dvě podmínky do jedné. Platí jen tam, kde platí obě zároveň."},
    {L10n::tutorialCh1L01P3Color,
     "Blok Color obarví zvolenou barvou každý bod, ve kterém platí podmínka v jeho slotu."},
    {L10n::tutorialCh1L01P3Equals,
     "Equals porovná dvě hodnoty. Platí jen v bodech, kde se obě strany rovnají."},
    {L10n::tutorialCh1L01P3Intro,
     "V této úrovni máš k dispozici pět druhů bloků. Každý dělá jednu jednoduchou věc; dohromady "
     "popíšou, kam patří barva."},
    {L10n::tutorialCh1L01P3Number,
     "Number je pevná hodnota podle tvé volby, například 0 pro první řádek nebo sloupec."},
    {L10n::tutorialCh1L01P3Variables,
     "X a Y označují souřadnice právě kontrolovaného bodu. Postupně se zkontroluje každý bod."},
    {L10n::tutorialCh1L01P4,
     "Slož svou první podmínku: přetáhni blok Color z palety na plátno a vyplň jeho slot "
     "podmínkou.\n"
     "Pro levý dolní bod použij X = 0 AND Y = 0.\n"
     "Cíl: jediný modrý bod na souřadnicích [0, 0]."},
    {L10n::tutorialCh2L01P1,
     "PŘECHOD DO 3D\n"
     "\n"
     "Od teď má každý bod i hloubku.\n"
     "Už nekreslíš obrázky na papír: stavíš tělesa v prostoru."},
    {L10n::tutorialCh2L01P2,
     "Souřadnice jsou teď [X, Y, Z].\n"
     "X vede zleva doprava, Y zdola nahoru a nová osa Z do hloubky, každá od 0 do 15.\n"
     "Změnou Z se posouváš z jedné vrstvy mřížky do další."},
    {L10n::tutorialCh2L01P3,
     "K proměnným X a Y přibývá nová: Z.\n"
     "Stejně jako ony je to souřadnice právě vyhodnocovaného bodu; tahle udává jeho hloubku."},
    {L10n::tutorialCh2L01P4,
     "Cíl: centrální pilíř.\n"
     "Použij X = 8 AND Z = 8. X a Z jsou pevně dané, zatímco Y zůstává volné, takže sloup roste "
     "vzhůru ode dna mřížky až k jejímu vrcholu."},
    {L10n::tutorialNavigationBack, "Zpět"},
    {L10n::tutorialNavigationNext, "Další"},
    {L10n::tutorialNavigationStart, "Začátek"},
    {L10n::tutorialTitle, "TUTORIAL"},
    {L10n::videoplayerSkip, "Přeskočit"},
    {L10n::workspaceCanvasHint, "Bloky přetáhnete a spojíte dlouhým stisknutím"},
}};

} // namespace

// The table is private to this source file, so callers reach it through this function. The span
// carries the address and the length, l10nCaseCount entries, and its const element type keeps
// callers from changing a row. Calling it repeatedly costs no allocation and yields a view of the
// same rows each time.
std::span<const LanguageTableEntry> czechTable()
{
    // The array converts to a span without copying any text. This is valid after the return
    // because the table has static storage; a span over an array local to the function would
    // dangle.
    return entries;
}

} // namespace quorvane
