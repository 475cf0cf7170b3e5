<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>velmor::gui::FieldDialog</name>
    <message>
        <source>Pole koła: %1</source>
        <translation>Wheel field: %1</translation>
    </message>
    <message>
        <source>Nowe pole koła</source>
        <translation>New wheel field</translation>
    </message>
    <message>
        <source>Nazwa pola (wyświetlana na kole)</source>
        <translation>Field name (shown on the wheel)</translation>
    </message>
    <message>
        <source>np. Leczenie, Skok, Mapa</source>
        <translation>e.g. Heal, Jump, Map</translation>
    </message>
    <message>
        <source>Fraza głosowa (opcjonalnie — wywoła to pole głosem)</source>
        <translation>Voice phrase (optional — runs this field by voice)</translation>
    </message>
    <message>
        <source>np. leczenie</source>
        <translation>e.g. heal</translation>
    </message>
    <message>
        <source>Ikona, kolor pola i odstęp między czynnościami [ms]</source>
        <translation>Icon, field colour and pause between actions [ms]</translation>
    </message>
    <message>
        <source>Ikona</source>
        <translation>Icon</translation>
    </message>
    <message>
        <source>Wybierz ikonę pola („(bez ikony)” na liście usuwa ikonę)</source>
        <translation>Choose the field's icon (“(no icon)” in the list removes it)</translation>
    </message>
    <message>
        <source>Kolor pola — Anuluj w oknie koloru przywraca kolor motywu</source>
        <translation>Field colour — Cancel in the colour window restores the theme's colour</translation>
    </message>
    <message>
        <source>Kolor pola</source>
        <translation>Field colour</translation>
    </message>
    <message>
        <source>Odstęp:</source>
        <translation>Pause:</translation>
    </message>
    <message>
        <source>Pauza między kolejnymi czynnościami pola</source>
        <translation>Pause between the field's actions</translation>
    </message>
    <message>
        <source>Czynności wykonywane po wybraniu pola</source>
        <translation>Actions run when the field is chosen</translation>
    </message>
    <message>
        <source>Zapisz</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>Anuluj</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Kolor</source>
        <translation>Colour</translation>
    </message>
    <message>
        <source>Kolor (domyślny)</source>
        <translation>Colour (default)</translation>
    </message>
    <message>
        <source>Pole koła</source>
        <translation>Wheel field</translation>
    </message>
    <message>
        <source>Podaj nazwę pola.</source>
        <translation>Enter the field's name.</translation>
    </message>
</context>
<context>
    <name>velmor::gui::GazePage</name>
    <message>
        <source>Sterowanie wzrokiem</source>
        <translation>Eye control</translation>
    </message>
    <message>
        <source>Tobii Eye Tracker</source>
        <translation>Tobii Eye Tracker</translation>
    </message>
    <message>
        <source>Steruj wirtualnym kursorem wzrokiem, gdy koło jest otwarte</source>
        <translation>Move the virtual cursor with your eyes while a wheel is open</translation>
    </message>
    <message>
        <source>Czas wyboru spojrzeniem (dwell)</source>
        <translation>Gaze selection time (dwell)</translation>
    </message>
    <message>
        <source>Zatrzymanie wzroku na polu przez ten czas wybiera funkcję. Wartość 0 wyłącza wybór spojrzeniem — wtedy potwierdzasz kliknięciem albo komendą &quot;kliknij&quot;.</source>
        <translation>Resting your gaze on a field for this long selects it. 0 turns gaze selection off — you then confirm with a click or the command &quot;click&quot;.</translation>
    </message>
    <message>
        <source>tylko kliknięcie</source>
        <translation>click only</translation>
    </message>
    <message>
        <source>%1 ms</source>
        <translation>%1 ms</translation>
    </message>
</context>
<context>
    <name>velmor::gui::IconPickerDialog</name>
    <message>
        <source>Wybierz ikonę</source>
        <translation>Choose an icon</translation>
    </message>
    <message>
        <source>(bez ikony)</source>
        <translation>(no icon)</translation>
    </message>
</context>
<context>
    <name>velmor::gui::LanguageChooser</name>
    <message>
        <source>Język / Language</source>
        <translation>Język / Language</translation>
    </message>
    <message>
        <source>Velmor</source>
        <translation>Velmor</translation>
    </message>
    <message>
        <source>Zmiana języka wymaga ponownego uruchomienia. Uruchomić program ponownie teraz?</source>
        <translation>Changing the language needs a restart. Restart the program now?</translation>
    </message>
</context>
<context>
    <name>velmor::gui::MainWindow</name>
    <message>
        <source>Velmor</source>
        <translation>Velmor</translation>
    </message>
    <message>
        <source>Karty</source>
        <translation>Tabs</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Start</translation>
    </message>
    <message>
        <source>Koła wyboru</source>
        <translation>Selection wheels</translation>
    </message>
    <message>
        <source>Komendy głosowe</source>
        <translation>Voice commands</translation>
    </message>
    <message>
        <source>Mapowanie</source>
        <translation>Mapping</translation>
    </message>
    <message>
        <source>Sterowanie wzrokiem</source>
        <translation>Eye control</translation>
    </message>
    <message>
        <source>Ustawienia</source>
        <translation>Settings</translation>
    </message>
    <message>
        <source>Pokaż koło</source>
        <translation>Show wheel</translation>
    </message>
    <message>
        <source>Pokaż okno</source>
        <translation>Show window</translation>
    </message>
    <message>
        <source>Zakończ</source>
        <translation>Quit</translation>
    </message>
</context>
<context>
    <name>velmor::gui::RuleDialog</name>
    <message>
        <source>Mapowanie lewego przycisku myszy</source>
        <translation>Mapping the left mouse button</translation>
    </message>
    <message>
        <source>Zmapowanie lewego (głównego) przycisku myszy w mapowaniu GLOBALNYM zablokuje klikanie wszędzie poza Velmor — na pulpicie, w przeglądarce i w innych programach.

Jeśli ma działać tylko w grze, lepiej zmapować konkretną mysz (wybierz ją na liście urządzeń), a nie „Globalne”.

Kontynuować mimo to?</source>
        <translation>Mapping the left (main) mouse button in the GLOBAL mapping will block clicking everywhere outside Velmor — on the desktop, in the browser and in other programs.

If it should only work in a game, map a specific mouse instead (choose it in the device list), not “Global”.

Continue anyway?</translation>
    </message>
    <message>
        <source>Kontynuuj</source>
        <translation>Continue</translation>
    </message>
    <message>
        <source>Anuluj</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Nie pokazuj więcej</source>
        <translation>Don't show again</translation>
    </message>
    <message>
        <source>Czego dotyczy reguła?</source>
        <translation>What does the rule apply to?</translation>
    </message>
    <message>
        <source>Wszystkich myszy</source>
        <translation>All mice</translation>
    </message>
    <message>
        <source>Wszystkich klawiatur</source>
        <translation>All keyboards</translation>
    </message>
    <message>
        <source>Wszystkich padów</source>
        <translation>All pads</translation>
    </message>
    <message>
        <source>Konkretnego urządzenia:</source>
        <translation>A specific device:</translation>
    </message>
    <message>
        <source>Urządzenia</source>
        <translation>Devices</translation>
    </message>
    <message>
        <source>(nie wykryto urządzeń tego typu)</source>
        <translation>(no devices of this type found)</translation>
    </message>
    <message>
        <source>Kierunki gałek i numerowane przyciski pada HID działają tylko dla konkretnego pada</source>
        <translation>Stick directions and numbered HID pad buttons work only for a specific pad</translation>
    </message>
    <message>
        <source>Gest:</source>
        <translation>Gesture:</translation>
    </message>
    <message>
        <source>Gest</source>
        <translation>Gesture</translation>
    </message>
    <message>
        <source>Lista akcji — jedna akcja „mapowanie” zamienia przycisk na inny (trzymany, póki wciśnięty); kilka akcji wykonuje się po kolei, „czekaj” nadaje tempo</source>
        <translation>Action list — one “remap” action replaces the button with another (held while pressed); several actions run one after another, “wait” sets the pace</translation>
    </message>
    <message>
        <source>Zapisz</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>Usuń regułę</source>
        <translation>Delete rule</translation>
    </message>
    <message>
        <source>Mapowanie: %1</source>
        <translation>Mapping: %1</translation>
    </message>
    <message>
        <source>Obecnie: mapowanie → %1</source>
        <translation>Currently: remapped → %1</translation>
    </message>
    <message numerus="yes">
        <source>Obecnie: lista %n akcji.</source>
        <translation>
            <numerusform>Currently: a list of %n action.</numerusform>
            <numerusform>Currently: a list of %n actions.</numerusform>
        </translation>
    </message>
    <message>
        <source>Brak reguły dla tego zakresu i gestu — dodaj akcje i Zapisz.</source>
        <translation>No rule for this scope and gesture — add actions and Save.</translation>
    </message>
    <message>
        <source>Reguła</source>
        <translation>Rule</translation>
    </message>
    <message>
        <source>Nie można odczytać pliku „%1” — zostawiono go bez zmian. Popraw go albo usuń, aby zmienić regułę.</source>
        <translation>Cannot read the file “%1” — it was left unchanged. Fix it or delete it to change the rule.</translation>
    </message>
    <message>
        <source>Nie można zapisać pliku „%1” — reguła nie została zmieniona.</source>
        <translation>Cannot save the file “%1” — the rule was not changed.</translation>
    </message>
    <message>
        <source>Lista akcji jest pusta — dodaj akcję albo użyj „Usuń regułę”.</source>
        <translation>The action list is empty — add an action or use “Delete rule”.</translation>
    </message>
    <message>
        <source>Akcja „mapowanie” musi być jedyną akcją na liście: zamienia przycisk na inny na czas wciśnięcia. Do sekwencji użyj „klik”, „przytrzymaj”, „puść” i „czekaj”.</source>
        <translation>The “remap” action must be the only action in the list: it replaces the button with another while it is pressed. For a sequence use “click”, “hold”, “release” and “wait”.</translation>
    </message>
    <message>
        <source>Podaj cel mapowania.</source>
        <translation>Enter the remap target.</translation>
    </message>
</context>
<context>
    <name>velmor::gui::RuleTexts</name>
    <message>
        <source>Lewy przycisk</source>
        <translation>Left button</translation>
    </message>
    <message>
        <source>Prawy przycisk</source>
        <translation>Right button</translation>
    </message>
    <message>
        <source>Środkowy przycisk</source>
        <translation>Middle button</translation>
    </message>
    <message>
        <source>Przycisk boczny 4</source>
        <translation>Side button 4</translation>
    </message>
    <message>
        <source>Przycisk boczny 5</source>
        <translation>Side button 5</translation>
    </message>
    <message>
        <source>Przycisk %1</source>
        <translation>Button %1</translation>
    </message>
    <message>
        <source> przytrzymany</source>
        <translation> held</translation>
    </message>
    <message>
        <source>podwójne (×2)</source>
        <translation>double (×2)</translation>
    </message>
    <message>
        <source>przytrzymanie</source>
        <translation>hold</translation>
    </message>
    <message>
        <source>pojedyncze naciśnięcie</source>
        <translation>single press</translation>
    </message>
    <message>
        <source>Wszystkie myszy</source>
        <translation>All mice</translation>
    </message>
    <message>
        <source>Wszystkie pady</source>
        <translation>All pads</translation>
    </message>
    <message>
        <source>Wszystkie klawiatury</source>
        <translation>All keyboards</translation>
    </message>
    <message>
        <source>Mysz</source>
        <translation>Mouse</translation>
    </message>
    <message>
        <source>Pad</source>
        <translation>Pad</translation>
    </message>
    <message>
        <source>Klawiatura</source>
        <translation>Keyboard</translation>
    </message>
</context>
<context>
    <name>velmor::gui::SettingsPage</name>
    <message>
        <source>Ustawienia</source>
        <translation>Settings</translation>
    </message>
</context>
<context>
    <name>velmor::gui::StepControls</name>
    <message>
        <source>Rodzaj czynności</source>
        <translation>Kind of action</translation>
    </message>
    <message>
        <source>czekaj [ms]</source>
        <translation>wait [ms]</translation>
    </message>
    <message>
        <source>Klawisz lub przycisk</source>
        <translation>Key or button</translation>
    </message>
    <message>
        <source>Ilość lub czas [ms]</source>
        <translation>Count or time [ms]</translation>
    </message>
    <message>
        <source>Adres WWW lub program (.exe):</source>
        <translation>Web address or program (.exe):</translation>
    </message>
    <message>
        <source>Adres, program lub numer telefonu</source>
        <translation>Address, program or phone number</translation>
    </message>
    <message>
        <source>Koło do pokazania</source>
        <translation>Wheel to show</translation>
    </message>
    <message>
        <source>Koło do pokazania:</source>
        <translation>Wheel to show:</translation>
    </message>
    <message>
        <source>Wejście (przycisk)</source>
        <translation>Input (button)</translation>
    </message>
    <message>
        <source>(usuń mapowanie)</source>
        <translation>(remove mapping)</translation>
    </message>
    <message>
        <source>Cel</source>
        <translation>Target</translation>
    </message>
    <message>
        <source>Wejście (przycisk):</source>
        <translation>Input (button):</translation>
    </message>
    <message>
        <source>Cel:</source>
        <translation>Target:</translation>
    </message>
    <message>
        <source>Schemat mapowania</source>
        <translation>Mapping scheme</translation>
    </message>
    <message>
        <source>Schemat mapowania:</source>
        <translation>Mapping scheme:</translation>
    </message>
    <message>
        <source>Czas oczekiwania [ms]</source>
        <translation>Wait time [ms]</translation>
    </message>
    <message>
        <source>Czas oczekiwania [ms]:</source>
        <translation>Wait time [ms]:</translation>
    </message>
    <message>
        <source>Cel mapowania</source>
        <translation>Mapping target</translation>
    </message>
    <message>
        <source>Cel (klawisz, przycisk, vpad, koło, kierownica):</source>
        <translation>Target (key, button, vpad, wheel, steering):</translation>
    </message>
    <message>
        <source>Numer telefonu:</source>
        <translation>Phone number:</translation>
    </message>
    <message>
        <source>np. 601234567</source>
        <translation>e.g. 601234567</translation>
    </message>
    <message>
        <source>https://… albo program.exe</source>
        <translation>https://… or program.exe</translation>
    </message>
    <message>
        <source>(bez parametrów)</source>
        <translation>(no parameters)</translation>
    </message>
    <message>
        <source>Klawisz lub przycisk:</source>
        <translation>Key or button:</translation>
    </message>
    <message>
        <source>Ilość kliknięć:</source>
        <translation>Number of clicks:</translation>
    </message>
    <message>
        <source>Czas [ms] (0 = bez puszczania):</source>
        <translation>Time [ms] (0 = no release):</translation>
    </message>
    <message>
        <source>bez puszczania</source>
        <translation>no release</translation>
    </message>
</context>
<context>
    <name>velmor::gui::StepKind</name>
    <message>
        <source>klik</source>
        <translation>click</translation>
    </message>
    <message>
        <source>przytrzymaj</source>
        <translation>hold</translation>
    </message>
    <message>
        <source>puść</source>
        <translation>release</translation>
    </message>
    <message>
        <source>otwórz</source>
        <translation>open</translation>
    </message>
    <message>
        <source>przełącz</source>
        <translation>toggle</translation>
    </message>
    <message>
        <source>przeczytaj zaznaczenie</source>
        <translation>read the selection</translation>
    </message>
    <message>
        <source>puść wszystko</source>
        <translation>release all</translation>
    </message>
    <message>
        <source>zadzwoń pod numer (telefon)</source>
        <translation>call a number (phone)</translation>
    </message>
    <message>
        <source>zmień koło</source>
        <translation>switch wheel</translation>
    </message>
    <message>
        <source>pojedyncza reguła (przycisk → cel)</source>
        <translation>single rule (button → target)</translation>
    </message>
    <message>
        <source>zmień schemat mapowania</source>
        <translation>switch mapping scheme</translation>
    </message>
    <message>
        <source>czekaj</source>
        <translation>wait</translation>
    </message>
    <message>
        <source>mapowanie (zamień przycisk na…)</source>
        <translation>remap (turn the button into…)</translation>
    </message>
</context>
<context>
    <name>velmor::gui::StepListEditor</name>
    <message>
        <source>Czynności (kroki sekwencji)</source>
        <translation>Actions (sequence steps)</translation>
    </message>
    <message>
        <source>Dodaj krok</source>
        <translation>Add step</translation>
    </message>
    <message>
        <source>Zamień</source>
        <translation>Replace</translation>
    </message>
    <message>
        <source>Usuń krok</source>
        <translation>Remove step</translation>
    </message>
    <message>
        <source>Przesuń krok w górę</source>
        <translation>Move step up</translation>
    </message>
    <message>
        <source>Przesuń krok w dół</source>
        <translation>Move step down</translation>
    </message>
</context>
<context>
    <name>velmor::gui::ThemeChooser</name>
    <message>
        <source>Motyw interfejsu</source>
        <translation>Interface theme</translation>
    </message>
</context>
<context>
    <name>velmor::gui::WheelEditorPage</name>
    <message>
        <source>Koła wyboru</source>
        <translation>Selection wheels</translation>
    </message>
    <message>
        <source>Nowy</source>
        <translation>New</translation>
    </message>
    <message>
        <source>Otwórz…</source>
        <translation>Open…</translation>
    </message>
    <message>
        <source>Zapisz</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>Zapisz jako…</source>
        <translation>Save as…</translation>
    </message>
    <message>
        <source>Generuj (AI)…</source>
        <translation>Generate (AI)…</translation>
    </message>
    <message>
        <source>Aktywuj</source>
        <translation>Activate</translation>
    </message>
    <message>
        <source>(nie wczytano pliku)</source>
        <translation>(no file loaded)</translation>
    </message>
    <message>
        <source>Koła i funkcje</source>
        <translation>Wheels and functions</translation>
    </message>
    <message>
        <source>Przesuń w górę</source>
        <translation>Move up</translation>
    </message>
    <message>
        <source>Przesuń w dół</source>
        <translation>Move down</translation>
    </message>
    <message>
        <source>+ koło</source>
        <translation>+ wheel</translation>
    </message>
    <message>
        <source>+ funkcja</source>
        <translation>+ function</translation>
    </message>
    <message>
        <source>Usuń</source>
        <translation>Remove</translation>
    </message>
    <message>
        <source>Nazwa</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>np. leczenie</source>
        <translation>e.g. heal</translation>
    </message>
    <message>
        <source>Fraza głosowa</source>
        <translation>Voice phrase</translation>
    </message>
    <message>
        <source>Wybierz…</source>
        <translation>Choose…</translation>
    </message>
    <message>
        <source>Ikona</source>
        <translation>Icon</translation>
    </message>
    <message>
        <source>domyślny</source>
        <translation>default</translation>
    </message>
    <message>
        <source>Kolor pola</source>
        <translation>Field colour</translation>
    </message>
    <message>
        <source>Odstęp [ms]</source>
        <translation>Pause [ms]</translation>
    </message>
    <message>
        <source>Kolor pola / odstęp [ms]</source>
        <translation>Field colour / pause [ms]</translation>
    </message>
    <message>
        <source>Czynności (kroki sekwencji)</source>
        <translation>Actions (sequence steps)</translation>
    </message>
    <message>
        <source>Dodaj krok</source>
        <translation>Add step</translation>
    </message>
    <message>
        <source>Zamień</source>
        <translation>Replace</translation>
    </message>
    <message>
        <source>Usuń krok</source>
        <translation>Remove step</translation>
    </message>
    <message>
        <source>Przesuń krok w górę</source>
        <translation>Move step up</translation>
    </message>
    <message>
        <source>Przesuń krok w dół</source>
        <translation>Move step down</translation>
    </message>
    <message>
        <source>Podgląd koła</source>
        <translation>Wheel preview</translation>
    </message>
    <message>
        <source>Edytor kół</source>
        <translation>Wheel editor</translation>
    </message>
    <message>
        <source>Niezapisane zmiany zostaną utracone. Kontynuować?</source>
        <translation>Unsaved changes will be lost. Continue?</translation>
    </message>
    <message>
        <source>Koło %1</source>
        <translation>Wheel %1</translation>
    </message>
    <message>
        <source>Otwórz plik kół</source>
        <translation>Open wheel file</translation>
    </message>
    <message>
        <source>JSON (*.json)</source>
        <translation>JSON (*.json)</translation>
    </message>
    <message>
        <source>Zapisz jako</source>
        <translation>Save as</translation>
    </message>
    <message>
        <source>Silnik nie przyjął konfiguracji — sprawdź, czy plik zawiera koła z funkcjami.</source>
        <translation>The engine did not accept the configuration — check that the file holds wheels with functions.</translation>
    </message>
    <message>
        <source>Generator konfiguracji</source>
        <translation>Configuration generator</translation>
    </message>
    <message>
        <source>Zaloguj się, aby korzystać z generatora.</source>
        <translation>Sign in to use the generator.</translation>
    </message>
    <message>
        <source>(koło bez nazwy)</source>
        <translation>(unnamed wheel)</translation>
    </message>
    <message>
        <source>(bez nazwy)</source>
        <translation>(unnamed)</translation>
    </message>
    <message>
        <source>Nowe koło</source>
        <translation>New wheel</translation>
    </message>
    <message>
        <source>Nazwa koła:</source>
        <translation>Wheel name:</translation>
    </message>
    <message>
        <source>Nowa funkcja</source>
        <translation>New function</translation>
    </message>
    <message>
        <source>Musi zostać przynajmniej jedno koło.</source>
        <translation>At least one wheel must remain.</translation>
    </message>
    <message>
        <source>Usunąć koło &quot;%1&quot; wraz z funkcjami?</source>
        <translation>Remove the wheel &quot;%1&quot; with its functions?</translation>
    </message>
</context>
<context>
    <name>velmor::gui::WheelFileModel</name>
    <message>
        <source>Nie można otworzyć pliku %1</source>
        <translation>Cannot open the file %1</translation>
    </message>
    <message>
        <source>Błąd JSON: %1</source>
        <translation>JSON error: %1</translation>
    </message>
    <message>
        <source>Plik nie zawiera &quot;wheels&quot; ani &quot;actions&quot;</source>
        <translation>The file contains neither &quot;wheels&quot; nor &quot;actions&quot;</translation>
    </message>
    <message>
        <source>Nie można zapisać pliku %1</source>
        <translation>Cannot save the file %1</translation>
    </message>
</context>
<context>
    <name>velmor::gui::WheelPreview</name>
    <message>
        <source>Dodaj +</source>
        <translation>Add +</translation>
    </message>
</context>
</TS>
