<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>velmor::gui::AuthManager</name>
    <message>
        <source>Nieprawidłowy e-mail lub hasło.</source>
        <translation>Wrong e-mail or password.</translation>
    </message>
    <message>
        <source>Podaj poprawny adres e-mail.</source>
        <translation>Enter a valid e-mail address.</translation>
    </message>
    <message>
        <source>Adres e-mail nie został potwierdzony — sprawdź skrzynkę i kliknij link aktywacyjny.</source>
        <translation>The e-mail address has not been confirmed — check your inbox and click the activation link.</translation>
    </message>
    <message>
        <source>Konto z tym adresem e-mail już istnieje.</source>
        <translation>An account with this e-mail address already exists.</translation>
    </message>
    <message>
        <source>Hasło musi mieć co najmniej 6 znaków.</source>
        <translation>The password must have at least 6 characters.</translation>
    </message>
    <message>
        <source>Zbyt wiele prób — odczekaj chwilę i spróbuj ponownie.</source>
        <translation>Too many attempts — wait a moment and try again.</translation>
    </message>
    <message>
        <source>Brak połączenia z serwerem — sprawdź internet.</source>
        <translation>No connection to the server — check the internet.</translation>
    </message>
    <message>
        <source>Nie udało się otworzyć portu lokalnego.</source>
        <translation>Could not open a local port.</translation>
    </message>
    <message>
        <source>Logowanie Google zostało przerwane.</source>
        <translation>Google sign-in was interrupted.</translation>
    </message>
</context>
<context>
    <name>velmor::gui::Downloads</name>
    <message>
        <source>Archiwum zawiera niedozwolony element: %1</source>
        <translation>The archive holds an entry that is not allowed: %1</translation>
    </message>
    <message>
        <source>Archiwum jest uszkodzone.</source>
        <translation>The archive is damaged.</translation>
    </message>
    <message>
        <source>Pobieranie jest niemożliwe: nie skonfigurowano serwera plików (adres „fileServer” w pliku services.json w folderze programu).</source>
        <translation>Downloading is not possible: no file server is configured (the address “fileServer” in the file services.json in the program folder).</translation>
    </message>
    <message>
        <source>Anuluj</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Rozpakowywanie…</source>
        <translation>Unpacking…</translation>
    </message>
    <message>
        <source>Głos Piper niedostępny dla tego języka</source>
        <translation>No Piper voice for this language</translation>
    </message>
    <message>
        <source>Naturalny głos: zainstalowany</source>
        <translation>Natural voice: installed</translation>
    </message>
    <message>
        <source>Pobierz naturalny głos (%1 MB)</source>
        <translation>Download the natural voice (%1 MB)</translation>
    </message>
    <message>
        <source>Komendy głosowe w tym języku wymagają pobrania modelu rozpoznawania mowy (%1 MB). Pobrać teraz?</source>
        <translation>Voice commands in this language need a speech recognition model to be downloaded (%1 MB). Download it now?</translation>
    </message>
    <message>
        <source>Pobieranie modelu mowy…</source>
        <translation>Downloading the speech model…</translation>
    </message>
    <message>
        <source>Nie udało się zapisać pliku modelu.</source>
        <translation>Could not save the model file.</translation>
    </message>
    <message>
        <source>Pobieranie modelu nie powiodło się — sprawdź połączenie z internetem.</source>
        <translation>Downloading the model failed — check the internet connection.</translation>
    </message>
    <message>
        <source>Nie udało się rozpakować modelu.</source>
        <translation>Could not unpack the model.</translation>
    </message>
    <message>
        <source>Naturalny głos do czytania na głos wymaga pobrania %1 MB. Pobrać teraz?</source>
        <translation>The natural voice for reading aloud needs a download of %1 MB. Download it now?</translation>
    </message>
    <message>
        <source>Pobieranie głosu…</source>
        <translation>Downloading the voice…</translation>
    </message>
    <message>
        <source>Pobieranie nie powiodło się — sprawdź połączenie z internetem.</source>
        <translation>Downloading failed — check the internet connection.</translation>
    </message>
    <message>
        <source>Nie udało się rozpakować silnika głosu.</source>
        <translation>Could not unpack the voice engine.</translation>
    </message>
    <message>
        <source>Nie udało się rozpakować głosu.</source>
        <translation>Could not unpack the voice.</translation>
    </message>
</context>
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
        <translation>Choose the field&apos;s icon (“(no icon)” in the list removes it)</translation>
    </message>
    <message>
        <source>Kolor pola — Anuluj w oknie koloru przywraca kolor motywu</source>
        <translation>Field colour — Cancel in the colour window restores the theme&apos;s colour</translation>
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
        <translation>Pause between the field&apos;s actions</translation>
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
        <translation>Enter the field&apos;s name.</translation>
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
    <name>velmor::gui::GenerateDialog</name>
    <message>
        <source>Generuj konfigurację kół (AI)</source>
        <translation>Generate wheel configuration (AI)</translation>
    </message>
    <message>
        <source>Podaj klawiszologię gry, a Velmor ułoży z niej koła wyboru. Wynik otworzy się w edytorze do przejrzenia — nic nie zostanie zapisane automatycznie.</source>
        <translation>Give the game&apos;s key bindings and Velmor will arrange selection wheels from them. The result opens in the editor for review — nothing is saved automatically.</translation>
    </message>
    <message>
        <source>Adres strony z klawiszologią</source>
        <translation>Address of a page with the key bindings</translation>
    </message>
    <message>
        <source>https://…</source>
        <translation>https://…</translation>
    </message>
    <message>
        <source>Plik tekstowy z dysku</source>
        <translation>Text file from disk</translation>
    </message>
    <message>
        <source>C:\Gry\klawiszologia.txt</source>
        <translation>C:\Games\keybindings.txt</translation>
    </message>
    <message>
        <source>Wybierz…</source>
        <translation>Choose…</translation>
    </message>
    <message>
        <source>Wybierz plik z klawiszologią</source>
        <translation>Choose a file with the key bindings</translation>
    </message>
    <message>
        <source>Wklejony tekst</source>
        <translation>Pasted text</translation>
    </message>
    <message>
        <source>Wklej listę klawiszy, np.:
Skok = Spacja
Bieg = Shift
…</source>
        <translation>Paste a list of keys, e.g.:
Jump = Space
Run = Shift
…</translation>
    </message>
    <message>
        <source>Ta funkcja wymaga połączenia z internetem — podany tekst klawiszologii jest wysyłany do usługi generującej konfigurację. Reszta Velmor działa offline.</source>
        <translation>This feature needs an internet connection — the key binding text you give is sent to the service that generates the configuration. The rest of Velmor works offline.</translation>
    </message>
    <message>
        <source>Generuj</source>
        <translation>Generate</translation>
    </message>
    <message>
        <source>Generuj offline</source>
        <translation>Generate offline</translation>
    </message>
    <message>
        <source>Układa koła na tym komputerze, bez internetu i bez konta: rozpoznaje wiersze w rodzaju „Skok = Spacja”.</source>
        <translation>Arranges the wheels on this computer, with no internet and no account: it understands lines such as “Jump = Space”.</translation>
    </message>
    <message>
        <source>Pliki tekstowe (*.txt);;Wszystkie pliki (*.*)</source>
        <translation>Text files (*.txt);;All files (*.*)</translation>
    </message>
    <message>
        <source>Wklej więcej tekstu z klawiszami.</source>
        <translation>Paste more text with keys.</translation>
    </message>
    <message>
        <source>Nie udało się otworzyć pliku.</source>
        <translation>Could not open the file.</translation>
    </message>
    <message>
        <source>Podaj poprawny adres (zaczynający się od http).</source>
        <translation>Enter a valid address (starting with http).</translation>
    </message>
    <message>
        <source>Pobieranie strony…</source>
        <translation>Downloading the page…</translation>
    </message>
    <message>
        <source>Nie udało się pobrać strony. Skopiuj tekst z klawiszami i wklej go w polu „Wklejony tekst”.</source>
        <translation>Could not download the page. Copy the text with the keys and paste it into the “Pasted text” field.</translation>
    </message>
    <message>
        <source>Na stronie nie znaleziono tekstu z klawiszami — być może jest ładowany skryptem. Wklej go ręcznie.</source>
        <translation>No text with keys was found on the page — it may be loaded by a script. Paste it by hand.</translation>
    </message>
    <message>
        <source>Zaloguj się, aby korzystać z generatora.</source>
        <translation>Sign in to use the generator.</translation>
    </message>
    <message>
        <source>Adres usługi generatora nie jest ustawiony — wpisz go jako „generatorServer” w pliku services.json w folderze programu. Przycisk „Generuj offline” działa bez niego.</source>
        <translation>The generator service address is not set — enter it as “generatorServer” in the services.json file in the program folder. The “Generate offline” button works without it.</translation>
    </message>
    <message>
        <source>Generowanie konfiguracji…</source>
        <translation>Generating the configuration…</translation>
    </message>
    <message>
        <source>Brak połączenia z internetem — sprawdź sieć i spróbuj ponownie.</source>
        <translation>No internet connection — check the network and try again.</translation>
    </message>
    <message>
        <source>Sesja wygasła — zaloguj się ponownie.</source>
        <translation>The session has expired — sign in again.</translation>
    </message>
    <message>
        <source>Wykorzystano dzienny limit generacji (5).</source>
        <translation>The daily generation limit (5) has been used up.</translation>
    </message>
    <message>
        <source>Usługa chwilowo niedostępna, spróbuj później.</source>
        <translation>The service is temporarily unavailable, try later.</translation>
    </message>
    <message>
        <source>Nie udało się wygenerować konfiguracji.</source>
        <translation>Could not generate the configuration.</translation>
    </message>
    <message>
        <source>Model zwrócił niepoprawną odpowiedź.</source>
        <translation>The model returned an invalid answer.</translation>
    </message>
    <message>
        <source>Poprawianie fraz głosowych…</source>
        <translation>Correcting voice phrases…</translation>
    </message>
    <message>
        <source>Układanie kół…</source>
        <translation>Arranging the wheels…</translation>
    </message>
    <message>
        <source>Koło %1</source>
        <translation>Wheel %1</translation>
    </message>
    <message>
        <source>Nie znaleziono w tekście żadnych klawiszy — wpisz je w wierszach, np. „Skok = Spacja” albo „Jump - Space”.</source>
        <translation>No keys were found in the text — write them in lines, e.g. “Jump = Space” or “Jump - Space”.</translation>
    </message>
    <message>
        <source>Słowa nieznane modelowi mowy zastąpiono podobnymi: %1.</source>
        <translation>Words the speech model does not know were replaced by similar ones: %1.</translation>
    </message>
    <message>
        <source>Pominięto w frazach słowa nieznane modelowi mowy: %1.</source>
        <translation>Words the speech model does not know were left out of the phrases: %1.</translation>
    </message>
    <message>
        <source>Bez frazy głosowej (nic z niej nie zostało albo powtarzała inną): %1.</source>
        <translation>Without a voice phrase (nothing of it was left, or it repeated another): %1.</translation>
    </message>
    <message numerus="yes">
        <source>Pominięto %n powtórzonych czynności.</source>
        <translation>
            <numerusform>Left out %n repeated action.</numerusform>
            <numerusform>Left out %n repeated actions.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Pominięto %n niezrozumiałych wierszy.</source>
        <translation>
            <numerusform>Skipped %n line that was not understood.</numerusform>
            <numerusform>Skipped %n lines that were not understood.</numerusform>
        </translation>
    </message>
    <message>
        <source>Nie sprawdzono fraz ze słownikiem mowy — pobierz model rozpoznawania mowy dla języka interfejsu w Ustawieniach, aby generator weryfikował komendy głosowe.</source>
        <translation>Phrases were not checked against the speech dictionary — download the speech recognition model for the interface language in Settings so that the generator can verify voice commands.</translation>
    </message>
    <message>
        <source>Nie udało się poprawić słów: %1 — te komendy mogą nie działać głosem.</source>
        <translation>Could not correct the words: %1 — these commands may not work by voice.</translation>
    </message>
    <message>
        <source>Powtórzone frazy: %1 — nadaj im różne nazwy.</source>
        <translation>Repeated phrases: %1 — give them different names.</translation>
    </message>
    <message numerus="yes">
        <source>Pozostały dziś %n generacja(e).</source>
        <translation>
            <numerusform>%n generation left today.</numerusform>
            <numerusform>%n generations left today.</numerusform>
        </translation>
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
    <name>velmor::gui::LoginDialog</name>
    <message>
        <source>Velmor — logowanie</source>
        <translation>Velmor — sign in</translation>
    </message>
    <message>
        <source>Zaloguj się do Velmor</source>
        <translation>Sign in to Velmor</translation>
    </message>
    <message>
        <source>Adres e-mail</source>
        <translation>E-mail address</translation>
    </message>
    <message>
        <source>Hasło (min. 6 znaków)</source>
        <translation>Password (min. 6 characters)</translation>
    </message>
    <message>
        <source>Hasło</source>
        <translation>Password</translation>
    </message>
    <message>
        <source>Stan logowania</source>
        <translation>Sign-in status</translation>
    </message>
    <message>
        <source>Zaloguj się</source>
        <translation>Sign in</translation>
    </message>
    <message>
        <source>Utwórz nowe konto</source>
        <translation>Create a new account</translation>
    </message>
    <message>
        <source>Zaloguj przez Google</source>
        <translation>Sign in with Google</translation>
    </message>
    <message>
        <source>Nie pamiętam hasła</source>
        <translation>I forgot my password</translation>
    </message>
    <message>
        <source>Logowanie…</source>
        <translation>Signing in…</translation>
    </message>
    <message>
        <source>Tworzenie konta…</source>
        <translation>Creating the account…</translation>
    </message>
    <message>
        <source>Dokończ logowanie w przeglądarce…</source>
        <translation>Finish signing in in the browser…</translation>
    </message>
    <message>
        <source>Wpisz najpierw adres e-mail.</source>
        <translation>Enter the e-mail address first.</translation>
    </message>
    <message>
        <source>Konto utworzone! Sprawdź pocztę i kliknij link aktywacyjny, potem zaloguj się.</source>
        <translation>Account created! Check your mail and click the activation link, then sign in.</translation>
    </message>
    <message>
        <source>Jeśli konto istnieje, wysłaliśmy e-mail z linkiem do zmiany hasła.</source>
        <translation>If the account exists, we have sent an e-mail with a link to change the password.</translation>
    </message>
    <message>
        <source>Podaj poprawny adres e-mail.</source>
        <translation>Enter a valid e-mail address.</translation>
    </message>
    <message>
        <source>Hasło musi mieć co najmniej 6 znaków.</source>
        <translation>The password must have at least 6 characters.</translation>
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
    <name>velmor::gui::MappingMapWidget</name>
    <message>
        <source>Kliknij przycisk na obrazie lub wiersz listy, aby go zmapować; kliknij obok, aby powiększyć</source>
        <translation>Click a button in the picture or a row of the list to map it; click beside them to enlarge</translation>
    </message>
    <message>
        <source>Mapa mapowania</source>
        <translation>Mapping map</translation>
    </message>
    <message>
        <source>Strzałki wybierają przycisk lub regułę, Page Up i Page Down przechodzą między myszą, padem, klawiaturą i listą reguł, Enter lub Spacja otwiera wybrany element.</source>
        <translation>The arrow keys choose a button or a rule, Page Up and Page Down move between the mouse, the pad, the keyboard and the rule list, Enter or Space opens the chosen item.</translation>
    </message>
    <message>
        <source>ZMAPOWANE WEJŚCIA</source>
        <translation>MAPPED INPUTS</translation>
    </message>
    <message>
        <source>Brak reguł. Kliknij przycisk na obrazie, aby go zmapować.</source>
        <translation>No rules. Click a button in the picture to map it.</translation>
    </message>
    <message numerus="yes">
        <source>+ jeszcze %n</source>
        <translation>
            <numerusform>+ %n more</numerusform>
            <numerusform>+ %n more</numerusform>
        </translation>
    </message>
    <message>
        <source>Powiększ (Enter)</source>
        <translation>Enlarge (Enter)</translation>
    </message>
    <message>
        <source>L</source>
        <translation>L</translation>
    </message>
    <message>
        <source>P</source>
        <translation>R</translation>
    </message>
    <message>
        <source>MYSZ</source>
        <translation>MOUSE</translation>
    </message>
    <message>
        <source>PAD</source>
        <translation>PAD</translation>
    </message>
    <message>
        <source>KLAWIATURA</source>
        <translation>KEYBOARD</translation>
    </message>
    <message>
        <source>Powiększ mapę</source>
        <translation>Enlarge the map</translation>
    </message>
    <message>
        <source>Reguła %1 → %2</source>
        <translation>Rule %1 → %2</translation>
    </message>
    <message>
        <source>Pad %1</source>
        <translation>Pad %1</translation>
    </message>
    <message>
        <source>%1 — brak reguły</source>
        <translation>%1 — no rule</translation>
    </message>
    <message>
        <source>%1 — mapowanie: %2</source>
        <translation>%1 — mapping: %2</translation>
    </message>
    <message>
        <source>Mapa mapowania — powiększenie</source>
        <translation>Mapping map — enlarged</translation>
    </message>
</context>
<context>
    <name>velmor::gui::MappingPage</name>
    <message>
        <source>pojedynczo</source>
        <translation>single</translation>
    </message>
    <message>
        <source>podwójnie (×2)</source>
        <translation>double (×2)</translation>
    </message>
    <message>
        <source>przytrzymanie</source>
        <translation>hold</translation>
    </message>
    <message>
        <source>Mapowanie wejścia</source>
        <translation>Input mapping</translation>
    </message>
    <message>
        <source>Schematy mapowania</source>
        <translation>Mapping schemes</translation>
    </message>
    <message>
        <source>Schemat zapisuje CAŁE mapowanie (globalne + wszystkie urządzenia). Wybierz schemat, by przełączyć się między zestawami (np. per gra). Schemat zmienisz też komendą głosową „schemat &lt;nazwa&gt;” albo polem koła (krok „zmień schemat”). Urządzenia niżej służą do EDYCJI reguł.</source>
        <translation>A scheme saves the WHOLE mapping (global + all devices). Choose a scheme to switch between sets (e.g. per game). You can also change the scheme with the voice command “schemat &lt;name&gt;” or with a wheel field (the step “change scheme”). The devices below are for EDITING rules.</translation>
    </message>
    <message>
        <source>Schemat mapowania</source>
        <translation>Mapping scheme</translation>
    </message>
    <message>
        <source>Wczytaj</source>
        <translation>Load</translation>
    </message>
    <message>
        <source>Zapisz jako…</source>
        <translation>Save as…</translation>
    </message>
    <message>
        <source>Usuń</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>Usuń schemat</source>
        <translation>Delete scheme</translation>
    </message>
    <message>
        <source>Urządzenia wejściowe</source>
        <translation>Input devices</translation>
    </message>
    <message>
        <source>Wszystkie wykryte urządzenia: myszy, klawiatury, pady i przejęty XAC. Kliknij urządzenie, by wybrać je do mapowania per-urządzenie (sekcja niżej). „Rozpoznaj urządzenia” odświeża listę po podpięciu nowego sprzętu.</source>
        <translation>All detected devices: mice, keyboards, pads and the taken-over XAC. Click a device to choose it for per-device mapping (section below). “Detect devices” refreshes the list after new hardware is plugged in.</translation>
    </message>
    <message>
        <source>Rozpoznaj urządzenia</source>
        <translation>Detect devices</translation>
    </message>
    <message>
        <source>Zamieniaj przyciski jednego urządzenia na inne — np. kliknięcia myszy na klawisze, przyciski pada na mysz. Trzymanie źródła trzyma cel. Reguły z tej listy działają zawsze; dodatkowe reguły może włączać i wyłączać krok „pojedyncza reguła” w polach kół, a cały zestaw przełącza krok „zmień schemat mapowania”.</source>
        <translation>Replace the buttons of one device with others — e.g. mouse clicks with keys, pad buttons with the mouse. Holding the source holds the target. The rules of this list always work; extra rules can be switched on and off by the step “single rule” in wheel fields, and the whole set is switched by the step “change mapping scheme”.</translation>
    </message>
    <message>
        <source>Jedno źródło może mieć osobne cele dla pojedynczego kliknięcia, podwójnego (×2) i przytrzymania. Samo pojedyncze działa od razu; gdy dochodzi ×2 lub przytrzymanie, program chwilę czeka na rozstrzygnięcie, którym gestem było naciśnięcie.</source>
        <translation>One source can have separate targets for a single click, a double one (×2) and a hold. A single one alone works at once; when ×2 or hold is added, the program waits a moment to decide which gesture the press was.</translation>
    </message>
    <message>
        <source>Globalne reguły mapowania</source>
        <translation>Global mapping rules</translation>
    </message>
    <message>
        <source>Źródło reguły globalnej</source>
        <translation>Source of the global rule</translation>
    </message>
    <message>
        <source>Gest reguły globalnej</source>
        <translation>Gesture of the global rule</translation>
    </message>
    <message>
        <source>Cel reguły globalnej</source>
        <translation>Target of the global rule</translation>
    </message>
    <message>
        <source>Dodaj / zmień regułę</source>
        <translation>Add / change rule</translation>
    </message>
    <message>
        <source>Sekwencja…</source>
        <translation>Sequence…</translation>
    </message>
    <message>
        <source>Sekwencja reguły globalnej</source>
        <translation>Sequence of the global rule</translation>
    </message>
    <message>
        <source>Usuń regułę</source>
        <translation>Delete rule</translation>
    </message>
    <message>
        <source>Uwaga: w grach czytających mysz bezpośrednio (Raw Input) gra może widzieć także oryginalny przycisk. Mapowanie klawiszy klawiatury działa w większości gier.</source>
        <translation>Note: in games that read the mouse directly (Raw Input) the game may also see the original button. Mapping keyboard keys works in most games.</translation>
    </message>
    <message>
        <source>Mapowanie wybranego urządzenia</source>
        <translation>Mapping of the selected device</translation>
    </message>
    <message>
        <source>Wskaż konkretne urządzenie — drugą myszkę, klawiaturę albo pad HID (DualShock, kontroler generyczny, interfejs przycisków) — i mapuj tylko jego przyciski (pad: źródła btn1–btn64; numer podpowiada się po naciśnięciu przy wskazywaniu). Aby działało też w grach czytających wejście przez Raw Input, ukryj urządzenie przed grami (HidHide) — wtedy gra go nie widzi, a Velmor tak.</source>
        <translation>Point out a specific device — a second mouse, a keyboard or a HID pad (DualShock, generic controller, button interface) — and map only its buttons (pad: sources btn1–btn64; the number is suggested when you press while pointing out). To make it work also in games that read input through Raw Input, hide the device from games (HidHide) — then the game does not see it, but Velmor does.</translation>
    </message>
    <message>
        <source>Urządzenie: (nie wskazano)</source>
        <translation>Device: (none pointed out)</translation>
    </message>
    <message>
        <source>Wskaż urządzenie</source>
        <translation>Point out device</translation>
    </message>
    <message>
        <source>Reguły wybranego urządzenia</source>
        <translation>Rules of the selected device</translation>
    </message>
    <message>
        <source>Źródło reguły urządzenia</source>
        <translation>Source of the device rule</translation>
    </message>
    <message>
        <source>Gest reguły urządzenia</source>
        <translation>Gesture of the device rule</translation>
    </message>
    <message>
        <source>Cel reguły urządzenia</source>
        <translation>Target of the device rule</translation>
    </message>
    <message>
        <source>Dodaj / zmień</source>
        <translation>Add / change</translation>
    </message>
    <message>
        <source>Dodaj / zmień regułę urządzenia</source>
        <translation>Add / change device rule</translation>
    </message>
    <message>
        <source>Sekwencja reguły urządzenia</source>
        <translation>Sequence of the device rule</translation>
    </message>
    <message>
        <source>Usuń regułę urządzenia</source>
        <translation>Delete device rule</translation>
    </message>
    <message>
        <source>Ukryj to urządzenie przed grami (HidHide)</source>
        <translation>Hide this device from games (HidHide)</translation>
    </message>
    <message>
        <source>Urządzenie: %1</source>
        <translation>Device: %1</translation>
    </message>
    <message>
        <source>(sekwencja: %1)</source>
        <translation>(sequence: %1)</translation>
    </message>
    <message>
        <source>nie działa: %1</source>
        <translation>does not work: %1</translation>
    </message>
    <message>
        <source>(sekwencja)</source>
        <translation>(sequence)</translation>
    </message>
    <message>
        <source>Sekwencja dla: %1</source>
        <translation>Sequence for: %1</translation>
    </message>
    <message>
        <source>Sekwencja wykonuje się raz przy zajściu wejścia. „Przytrzymaj (bez puszczania)” trzyma klawisz aż do kroku „puść”/„puść wszystko”. „Przełącz” włącza/wyłącza naprzemiennie.</source>
        <translation>A sequence runs once when the input occurs. “Hold (without releasing)” holds the key until a “release”/“release all” step. “Toggle” switches on and off in turn.</translation>
    </message>
    <message>
        <source>Naciśnij przycisk na urządzeniu…</source>
        <translation>Press a button on the device…</translation>
    </message>
    <message>
        <source>Aktywny schemat: (żaden — bieżące, niezapisane mapowanie)</source>
        <translation>Active scheme: (none — current, unsaved mapping)</translation>
    </message>
    <message>
        <source>Aktywny schemat: %1</source>
        <translation>Active scheme: %1</translation>
    </message>
    <message>
        <source>Zapisz schemat</source>
        <translation>Save scheme</translation>
    </message>
    <message>
        <source>Nazwa schematu (całe mapowanie):</source>
        <translation>Scheme name (whole mapping):</translation>
    </message>
    <message>
        <source>Usunąć schemat „%1”?</source>
        <translation>Delete the scheme “%1”?</translation>
    </message>
    <message>
        <source>Mapowanie</source>
        <translation>Mapping</translation>
    </message>
    <message>
        <source>Nie można odczytać pliku „%1” — zostawiono go bez zmian. Popraw go albo usuń, aby zmieniać reguły.</source>
        <translation>The file “%1” cannot be read — it was left unchanged. Fix it or delete it to change rules.</translation>
    </message>
    <message>
        <source>Nie można zapisać pliku „%1” — reguła nie została zmieniona.</source>
        <translation>Cannot save the file “%1” — the rule was not changed.</translation>
    </message>
</context>
<context>
    <name>velmor::gui::OwnUpdater</name>
    <message>
        <source>Aktualizacje są pobierane tylko przez HTTPS; odrzucono adres %1.</source>
        <translation>Updates are downloaded over HTTPS only; the address %1 was refused.</translation>
    </message>
    <message>
        <source>Velmor</source>
        <translation>Velmor</translation>
    </message>
    <message>
        <source>Nie udało się sprawdzić aktualizacji. %1</source>
        <translation>Could not check for updates. %1</translation>
    </message>
    <message>
        <source>Nie skonfigurowano serwera aktualizacji.</source>
        <translation>No update server is configured.</translation>
    </message>
    <message>
        <source>Sprawdzanie aktualizacji już trwa.</source>
        <translation>A check for updates is already running.</translation>
    </message>
    <message>
        <source>Kanał aktualizacji jest za duży.</source>
        <translation>The update feed is too large.</translation>
    </message>
    <message>
        <source>Kanał aktualizacji jest nieczytelny (%1).</source>
        <translation>The update feed cannot be read (%1).</translation>
    </message>
    <message>
        <source>Masz najnowszą wersję Velmor (%1).</source>
        <translation>You have the latest version of Velmor (%1).</translation>
    </message>
    <message>
        <source>Kanał aktualizacji nie podaje rozmiaru lub sumy kontrolnej instalatora, więc nie zostanie on pobrany.</source>
        <translation>The update feed does not give the size or the checksum of the installer, so it will not be downloaded.</translation>
    </message>
    <message>
        <source>Nie udało się utworzyć folderu na instalator.</source>
        <translation>Could not create a folder for the installer.</translation>
    </message>
    <message>
        <source>Nie udało się zapisać instalatora.</source>
        <translation>Could not save the installer.</translation>
    </message>
    <message>
        <source>Pobieranie aktualizacji…</source>
        <translation>Downloading the update…</translation>
    </message>
    <message>
        <source>Anuluj</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Pobrany instalator ma %1 bajtów zamiast zapowiedzianych %2, więc nie zostanie uruchomiony.</source>
        <translation>The downloaded installer has %1 bytes instead of the announced %2, so it will not be started.</translation>
    </message>
    <message>
        <source>Pobieranie aktualizacji nie powiodło się: %1</source>
        <translation>Downloading the update failed: %1</translation>
    </message>
    <message>
        <source>Suma kontrolna pobranego instalatora nie zgadza się z podaną przez serwer, więc nie zostanie on uruchomiony.</source>
        <translation>The checksum of the downloaded installer does not match the one the server gave, so it will not be started.</translation>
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
        <translation>Don&apos;t show again</translation>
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
    <message>
        <source>Prawy Shift</source>
        <translation>Right Shift</translation>
    </message>
    <message>
        <source>Prawy Ctrl</source>
        <translation>Right Ctrl</translation>
    </message>
    <message>
        <source>Prawy Alt</source>
        <translation>Right Alt</translation>
    </message>
</context>
<context>
    <name>velmor::gui::SettingsPage</name>
    <message>
        <source>Ustawienia</source>
        <translation>Settings</translation>
    </message>
    <message>
        <source>Wywołanie koła</source>
        <translation>Calling the wheel</translation>
    </message>
    <message>
        <source>Obecnie: %1</source>
        <translation>Currently: %1</translation>
    </message>
    <message>
        <source>Zmień…</source>
        <translation>Change…</translation>
    </message>
    <message>
        <source>Zmień klawisz wywołania koła</source>
        <translation>Change the key that calls the wheel</translation>
    </message>
    <message>
        <source>Pływający przycisk koła — najechanie kursorem na 2 s otwiera koło, przycisk można przeciągać myszą</source>
        <translation>Floating wheel button — resting the pointer on it for 2 s opens the wheel; the button can be dragged with the mouse</translation>
    </message>
    <message>
        <source>Rozmiar przycisku</source>
        <translation>Button size</translation>
    </message>
    <message>
        <source>Zatrzymaj sterowanie grą, gdy koło jest otwarte (chroni przed przypadkowym strzałem przy wyborze pola)</source>
        <translation>Stop game control while the wheel is open (prevents an accidental shot while choosing a field)</translation>
    </message>
    <message>
        <source>Wciśnięte klawisze</source>
        <translation>Held keys</translation>
    </message>
    <message>
        <source>Pokazuj na ekranie klawisze trzymane przez „przytrzymaj” i „przełącz”</source>
        <translation>Show on screen the keys held by “hold” and “toggle”</translation>
    </message>
    <message>
        <source>Położenie paska</source>
        <translation>Bar position</translation>
    </message>
    <message>
        <source>góra ekranu, na środku</source>
        <translation>top of the screen, centred</translation>
    </message>
    <message>
        <source>dół ekranu, na środku</source>
        <translation>bottom of the screen, centred</translation>
    </message>
    <message>
        <source>Czytanie na głos</source>
        <translation>Read aloud</translation>
    </message>
    <message>
        <source>Czytaj na głos element pod kursorem po zatrzymaniu na nim</source>
        <translation>Read aloud the item under the pointer when it rests on it</translation>
    </message>
    <message>
        <source>Czas zatrzymania przed odczytem</source>
        <translation>Resting time before reading</translation>
    </message>
    <message>
        <source>%1 ms</source>
        <translation>%1 ms</translation>
    </message>
    <message>
        <source>Głos systemowy działa od razu. Aby użyć naturalnego głosu Piper (offline), pobierz go poniżej.</source>
        <translation>The system voice works at once. To use the natural Piper voice (offline), download it below.</translation>
    </message>
    <message>
        <source>Głos</source>
        <translation>Voice</translation>
    </message>
    <message>
        <source>głos damski</source>
        <translation>female voice</translation>
    </message>
    <message>
        <source>głos męski</source>
        <translation>male voice</translation>
    </message>
    <message>
        <source>Dźwięk</source>
        <translation>Sound</translation>
    </message>
    <message>
        <source>Domyślne urządzenie systemowe</source>
        <translation>System default device</translation>
    </message>
    <message>
        <source>Mikrofon (komendy głosowe)</source>
        <translation>Microphone (voice commands)</translation>
    </message>
    <message>
        <source>Wyjście dźwięku (czytanie na głos)</source>
        <translation>Sound output (read aloud)</translation>
    </message>
    <message>
        <source>Głośność odczytu</source>
        <translation>Reading volume</translation>
    </message>
    <message>
        <source>%1%</source>
        <translation>%1%</translation>
    </message>
    <message>
        <source>Zmiana mikrofonu i wyjścia zaczyna działać przy następnym uruchomieniu komendy głosowej lub odczytu. Wybór wyjścia dotyczy naturalnego głosu Piper.</source>
        <translation>A change of microphone or output takes effect the next time voice commands or reading start. The output choice applies to the natural Piper voice.</translation>
    </message>
    <message>
        <source>Okno telefonu</source>
        <translation>Phone window</translation>
    </message>
    <message>
        <source>Klawiatura przy pisaniu w oknie telefonu</source>
        <translation>Keyboard when typing in the phone window</translation>
    </message>
    <message>
        <source>Wpisywanie tekstu (zalecane — poprawne polskie znaki)</source>
        <translation>Text input (recommended — correct accented letters)</translation>
    </message>
    <message>
        <source>Klawiatura fizyczna (układ wybierasz w ustawieniach telefonu)</source>
        <translation>Physical keyboard (choose the layout in the phone’s settings)</translation>
    </message>
    <message>
        <source>Surowe klawisze (do gier na telefonie)</source>
        <translation>Raw keys (for games on the phone)</translation>
    </message>
    <message>
        <source>Zmiana zacznie działać przy następnym otwarciu okna telefonu.</source>
        <translation>The change takes effect the next time the phone window opens.</translation>
    </message>
    <message>
        <source>Aktualizacje</source>
        <translation>Updates</translation>
    </message>
    <message>
        <source>Zainstalowana wersja: %1</source>
        <translation>Installed version: %1</translation>
    </message>
    <message>
        <source>Sprawdź aktualizacje…</source>
        <translation>Check for updates…</translation>
    </message>
    <message>
        <source>Velmor</source>
        <translation>Velmor</translation>
    </message>
    <message>
        <source>Nie skonfigurowano serwera aktualizacji.</source>
        <translation>No update server is configured.</translation>
    </message>
    <message>
        <source>Konto</source>
        <translation>Account</translation>
    </message>
    <message>
        <source>Wyloguj się</source>
        <translation>Sign out</translation>
    </message>
    <message>
        <source>Wylogować i zamknąć program? Przy następnym uruchomieniu pojawi się okno logowania.</source>
        <translation>Sign out and close the program? The sign-in window appears at the next start.</translation>
    </message>
    <message>
        <source>Ukrywanie urządzeń przed grami (HidHide)</source>
        <translation>Hiding devices from games (HidHide)</translation>
    </message>
    <message>
        <source>Gry czytające wejście przez Raw Input widzą drugą myszkę albo pad HID nawet po zmapowaniu w Velmor. Zaznacz urządzenie, aby ukryć je przed grami — wtedy gra go nie widzi, a Velmor tak. Wymaga jednorazowej instalacji sterownika HidHide.</source>
        <translation>Games that read input through Raw Input see a second mouse or a HID pad even after it is mapped in Velmor. Tick a device to hide it from games — then the game does not see it, but Velmor does. Needs a one-time installation of the HidHide driver.</translation>
    </message>
    <message>
        <source>Zainstaluj HidHide</source>
        <translation>Install HidHide</translation>
    </message>
    <message>
        <source>Urządzenia do ukrycia przed grami</source>
        <translation>Devices to hide from games</translation>
    </message>
    <message>
        <source>Odśwież listę</source>
        <translation>Refresh list</translation>
    </message>
    <message>
        <source>Sterownik HidHide: zainstalowany</source>
        <translation>HidHide driver: installed</translation>
    </message>
    <message>
        <source>Sterownik HidHide: brak</source>
        <translation>HidHide driver: missing</translation>
    </message>
    <message>
        <source>Pobierz naturalny głos</source>
        <translation>Download the natural voice</translation>
    </message>
</context>
<context>
    <name>velmor::gui::StartPage</name>
    <message>
        <source>Start</source>
        <translation>Start</translation>
    </message>
    <message>
        <source>Profil gry</source>
        <translation>Game profile</translation>
    </message>
    <message>
        <source>Profile gier</source>
        <translation>Game profiles</translation>
    </message>
    <message>
        <source>Nowy</source>
        <translation>New</translation>
    </message>
    <message>
        <source>Zapisz</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>Usuń</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>Schemat mapowania</source>
        <translation>Mapping scheme</translation>
    </message>
    <message>
        <source>Konfiguracja kół</source>
        <translation>Wheel configuration</translation>
    </message>
    <message>
        <source>Komendy głosowe</source>
        <translation>Voice commands</translation>
    </message>
    <message>
        <source>Sterowanie wzrokiem</source>
        <translation>Eye control</translation>
    </message>
    <message>
        <source>Włącz samouczek</source>
        <translation>Start the tutorial</translation>
    </message>
    <message>
        <source>Samouczek</source>
        <translation>Tutorial</translation>
    </message>
    <message>
        <source>Samouczek jest w przebudowie po zmianach interfejsu i wróci w jednej z kolejnych aktualizacji.

W skrócie: na Start wybierz lub utwórz profil gry, kliknij przycisk na obrazku (albo „Wskaż przycisk…”), aby go zmapować, a pola koła dodawaj przez „Dodaj +” na podglądzie.</source>
        <translation>The tutorial is being rebuilt after the interface changes and will return in a coming update.

In short: on Start choose or create a game profile, click a button in the picture (or “Press a button…”) to map it, and add wheel fields with “Add +” on the preview.</translation>
    </message>
    <message>
        <source>Profil zablokowany</source>
        <translation>Profile locked</translation>
    </message>
    <message>
        <source>Edycja jest zablokowana kłódką w sekcji „Profil gry”. Odblokuj ją, aby zmieniać mapowanie i koła.</source>
        <translation>Editing is locked by the padlock in the “Game profile” section. Unlock it to change the mapping and the wheels.</translation>
    </message>
    <message>
        <source>Zablokowane: zmiana profilu i edycja mapowania oraz kół są wyłączone. Kliknij, aby odblokować.</source>
        <translation>Locked: changing the profile and editing the mapping and the wheels are off. Click to unlock.</translation>
    </message>
    <message>
        <source>Odblokowane: kliknij, aby zablokować zmianę profilu i edycję mapowania oraz kół (ochrona przed przypadkowym kliknięciem).</source>
        <translation>Unlocked: click to lock changing the profile and editing the mapping and the wheels (protection against an accidental click).</translation>
    </message>
    <message>
        <source>Profil odblokowany</source>
        <translation>Profile unlocked</translation>
    </message>
    <message>
        <source>Pliku profilu „%1” nie można odczytać, więc wczytano go jako pusty. Zastąpić go bieżącymi ustawieniami? Jego dotychczasowa zawartość zostanie utracona.</source>
        <translation>The profile file “%1” cannot be read, so it was loaded as empty. Replace it with the current settings? What it holds now will be lost.</translation>
    </message>
    <message>
        <source>Nie można zapisać profilu „%1” (%2).</source>
        <translation>Cannot save the profile “%1” (%2).</translation>
    </message>
    <message>
        <source>Wczytany: (żaden) — kliknij profil na liście</source>
        <translation>Loaded: (none) — click a profile in the list</translation>
    </message>
    <message>
        <source>Wczytany: %1</source>
        <translation>Loaded: %1</translation>
    </message>
    <message>
        <source>Nowy profil gry</source>
        <translation>New game profile</translation>
    </message>
    <message>
        <source>Nazwa profilu:</source>
        <translation>Profile name:</translation>
    </message>
    <message>
        <source>Profil, schemat mapowania lub plik kół o nazwie „%1” już istnieje. Zastąpić go pustym?</source>
        <translation>A profile, mapping scheme or wheel file named “%1” already exists. Replace it with an empty one?</translation>
    </message>
    <message>
        <source>Koło 1</source>
        <translation>Wheel 1</translation>
    </message>
    <message>
        <source>Koła wyboru</source>
        <translation>Selection wheels</translation>
    </message>
    <message>
        <source>Zapisano mapowanie i koła w profilu „%1”.</source>
        <translation>The mapping and the wheels were saved in the profile “%1”.</translation>
    </message>
    <message>
        <source>Usuń profil gry</source>
        <translation>Delete game profile</translation>
    </message>
    <message>
        <source>Usunąć profil „%1”?</source>
        <translation>Delete the profile “%1”?</translation>
    </message>
    <message>
        <source>%1 · fraz: %2</source>
        <translation>%1 · phrases: %2</translation>
    </message>
    <message>
        <source>nowa konfiguracja</source>
        <translation>new configuration</translation>
    </message>
    <message>
        <source>%1 · %2 · %3</source>
        <translation>%1 · %2 · %3</translation>
    </message>
    <message numerus="yes">
        <source>%n koło(a)</source>
        <translation>
            <numerusform>%n wheel</numerusform>
            <numerusform>%n wheels</numerusform>
        </translation>
    </message>
    <message>
        <source>niezapisana</source>
        <translation>unsaved</translation>
    </message>
    <message>
        <source>zapisana</source>
        <translation>saved</translation>
    </message>
    <message>
        <source>(własny — niezapisany) · reguł: %1</source>
        <translation>(own — unsaved) · rules: %1</translation>
    </message>
    <message>
        <source>%1 · reguł: %2</source>
        <translation>%1 · rules: %2</translation>
    </message>
    <message>
        <source>Mapa mapowania — kliknij przycisk na obrazie lub wiersz listy, aby go zmapować; kliknij obok, aby powiększyć</source>
        <translation>Mapping map — click a button in the picture or a row of the list to map it; click beside them to enlarge</translation>
    </message>
    <message>
        <source>Schemat mapowania:</source>
        <translation>Mapping scheme:</translation>
    </message>
    <message>
        <source>Schemat mapowania używany przez ten profil — wybór od razu go wczytuje i zapisuje w profilu</source>
        <translation>The mapping scheme this profile uses — choosing one loads it at once and saves it in the profile</translation>
    </message>
    <message>
        <source>Nowy (pusty)</source>
        <translation>New (empty)</translation>
    </message>
    <message>
        <source>Utwórz nowy, pusty schemat i użyj go w tym profilu</source>
        <translation>Create a new, empty scheme and use it in this profile</translation>
    </message>
    <message>
        <source>Zapisz jako…</source>
        <translation>Save as…</translation>
    </message>
    <message>
        <source>Zapisz kopię aktywnego mapowania pod nową nazwą i użyj jej w tym profilu</source>
        <translation>Save a copy of the active mapping under a new name and use it in this profile</translation>
    </message>
    <message>
        <source>Usuń wybrany schemat mapowania z dysku</source>
        <translation>Delete the chosen mapping scheme from the disk</translation>
    </message>
    <message>
        <source>Wskaż przycisk…</source>
        <translation>Press a button…</translation>
    </message>
    <message>
        <source>Naciśnij przycisk na urządzeniu, który chcesz zmapować — otworzy się okno jego reguły</source>
        <translation>Press the button on the device that you want to map — its rule window opens</translation>
    </message>
    <message>
        <source>Tymczasowo wstrzymaj całe mapowanie, aby edytować reguły bez utraty sterowania (np. gdy główny przycisk myszy jest zmapowany).</source>
        <translation>Pause all mapping for a while, to edit the rules without losing control (for example when the main mouse button is mapped).</translation>
    </message>
    <message>
        <source>Koła wyboru profilu — kliknij pole, aby je zmienić; „Dodaj +” dodaje pole</source>
        <translation>The profile’s selection wheels — click a field to change it; “Add +” adds a field</translation>
    </message>
    <message>
        <source>Konfiguracja kół:</source>
        <translation>Wheel configuration:</translation>
    </message>
    <message>
        <source>Plik kół używany przez ten profil — wybór od razu go wczytuje i zapisuje w profilu</source>
        <translation>The wheel file this profile uses — choosing one loads it at once and saves it in the profile</translation>
    </message>
    <message>
        <source>Nowa (pusta)</source>
        <translation>New (empty)</translation>
    </message>
    <message>
        <source>Utwórz nowy, pusty plik kół i użyj go w tym profilu</source>
        <translation>Create a new, empty wheel file and use it in this profile</translation>
    </message>
    <message>
        <source>Zapisz kopię kół w nowym pliku i użyj jej w tym profilu</source>
        <translation>Save a copy of the wheels in a new file and use it in this profile</translation>
    </message>
    <message>
        <source>Otwórz…</source>
        <translation>Open…</translation>
    </message>
    <message>
        <source>Użyj pliku kół z dowolnego folderu (bez kopiowania)</source>
        <translation>Use a wheel file from any folder (without copying it)</translation>
    </message>
    <message>
        <source>Generuj (AI)…</source>
        <translation>Generate (AI)…</translation>
    </message>
    <message>
        <source>Ułóż koła z klawiszologii gry (generator AI) i ustaw wynik jako koła tego profilu</source>
        <translation>Build wheels from a game’s key list (AI generator) and make the result this profile’s wheels</translation>
    </message>
    <message>
        <source>Podgląd koła</source>
        <translation>Wheel preview</translation>
    </message>
    <message>
        <source>Koła i pola</source>
        <translation>Wheels and fields</translation>
    </message>
    <message>
        <source>Kliknij pole, aby je podświetlić; dwuklik otwiera edycję</source>
        <translation>Click a field to highlight it; a double-click opens it for editing</translation>
    </message>
    <message>
        <source>W górę — z pierwszego miejsca pole przechodzi na koniec poprzedniego koła</source>
        <translation>Up — from the first place a field moves to the end of the previous wheel</translation>
    </message>
    <message>
        <source>W dół — z ostatniego miejsca pole przechodzi na początek następnego koła</source>
        <translation>Down — from the last place a field moves to the start of the next wheel</translation>
    </message>
    <message>
        <source>Nazwa koła</source>
        <translation>Wheel name</translation>
    </message>
    <message>
        <source>+ koło</source>
        <translation>+ wheel</translation>
    </message>
    <message>
        <source>Usuń koło/pole</source>
        <translation>Delete wheel/field</translation>
    </message>
    <message>
        <source>Nowy schemat mapowania</source>
        <translation>New mapping scheme</translation>
    </message>
    <message>
        <source>Nazwa nowego, pustego schematu:</source>
        <translation>Name of the new, empty scheme:</translation>
    </message>
    <message>
        <source>Schemat „%1” już istnieje. Zastąpić go pustym?</source>
        <translation>The scheme “%1” already exists. Replace it with an empty one?</translation>
    </message>
    <message>
        <source>Zapisz schemat jako</source>
        <translation>Save scheme as</translation>
    </message>
    <message>
        <source>Nazwa nowego schematu (kopia aktywnego mapowania):</source>
        <translation>Name of the new scheme (a copy of the active mapping):</translation>
    </message>
    <message>
        <source>Nie udało się zapisać schematu „%1”.</source>
        <translation>The scheme “%1” could not be saved.</translation>
    </message>
    <message>
        <source>Schematu „default” nie można usunąć — to schemat startowy.</source>
        <translation>The scheme “default” cannot be deleted — it is the starting scheme.</translation>
    </message>
    <message>
        <source>Usuń schemat</source>
        <translation>Delete scheme</translation>
    </message>
    <message>
        <source>Usunąć schemat mapowania „%1” z dysku? Profile, które go używają, przełączą się na „default”.</source>
        <translation>Delete the mapping scheme “%1” from the disk? The profiles that use it switch to “default”.</translation>
    </message>
    <message>
        <source>Wyłącz mapowanie</source>
        <translation>Turn mapping off</translation>
    </message>
    <message>
        <source>Włącz mapowanie</source>
        <translation>Turn mapping on</translation>
    </message>
    <message>
        <source>Naciśnij przycisk do zmapowania…</source>
        <translation>Press the button to map…</translation>
    </message>
    <message>
        <source>Wskaż przycisk</source>
        <translation>Press a button</translation>
    </message>
    <message>
        <source>Nie wykryto naciśnięcia. Kliknij „Wskaż przycisk…” i naciśnij przycisk na myszy, klawiaturze lub padzie.</source>
        <translation>No press was detected. Click “Press a button…” and press a button on the mouse, keyboard or pad.</translation>
    </message>
    <message>
        <source>Rozpoznano urządzenie „%1”, ale nie przycisk. Kliknij właściwy przycisk na obrazku.</source>
        <translation>The device “%1” was recognised, but not the button. Click the right button in the picture.</translation>
    </message>
    <message>
        <source>(bez nazwy)</source>
        <translation>(no name)</translation>
    </message>
    <message>
        <source>(pole %1)</source>
        <translation>(field %1)</translation>
    </message>
    <message>
        <source>Nowa konfiguracja kół</source>
        <translation>New wheel configuration</translation>
    </message>
    <message>
        <source>Nazwa nowego, pustego pliku kół:</source>
        <translation>Name of the new, empty wheel file:</translation>
    </message>
    <message>
        <source>Plik %1 już istnieje. Zastąpić go pustym?</source>
        <translation>The file %1 already exists. Replace it with an empty one?</translation>
    </message>
    <message>
        <source>Nie ma wczytanej konfiguracji kół.</source>
        <translation>No wheel configuration is loaded.</translation>
    </message>
    <message>
        <source>Zapisz kopię kół jako</source>
        <translation>Save a copy of the wheels as</translation>
    </message>
    <message>
        <source>JSON (*.json)</source>
        <translation>JSON (*.json)</translation>
    </message>
    <message>
        <source>Otwórz plik kół</source>
        <translation>Open wheel file</translation>
    </message>
    <message>
        <source>Generator konfiguracji</source>
        <translation>Configuration generator</translation>
    </message>
    <message>
        <source>Najpierw utwórz lub wybierz profil gry.</source>
        <translation>Create or choose a game profile first.</translation>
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
        <source>Koło %1</source>
        <translation>Wheel %1</translation>
    </message>
    <message>
        <source>Usuń pole</source>
        <translation>Delete field</translation>
    </message>
    <message>
        <source>Usunąć pole „%1” z koła „%2”?</source>
        <translation>Delete the field “%1” from the wheel “%2”?</translation>
    </message>
    <message>
        <source>Profil musi mieć co najmniej jedno koło — usuń jego pola zamiast koła.</source>
        <translation>A profile must have at least one wheel — delete its fields instead of the wheel.</translation>
    </message>
    <message>
        <source>Usuń koło</source>
        <translation>Delete wheel</translation>
    </message>
    <message>
        <source>Usunąć koło „%1” razem z jego polami?</source>
        <translation>Delete the wheel “%1” with its fields?</translation>
    </message>
    <message>
        <source>Plik %1 już istnieje. Zastąpić go nową wygenerowaną konfiguracją?</source>
        <translation>The file %1 already exists. Replace it with the newly generated configuration?</translation>
    </message>
    <message>
        <source>Nie udało się zapisać wygenerowanej konfiguracji.</source>
        <translation>Could not save the generated configuration.</translation>
    </message>
    <message>
        <source>Gotowe! Wygenerowane koła są w pliku %1 i ustawione w profilu „%2”. Przejrzyj pola i popraw, co trzeba — poprzedni plik kół nadal jest na liście.</source>
        <translation>Done! The generated wheels are in the file %1 and set in the profile “%2”. Review the fields and correct what is needed — the previous wheel file is still on the list.</translation>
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
    <name>velmor::gui::StickCalibrationDialog</name>
    <message>
        <source>Kalibracja joysticka</source>
        <translation>Stick calibration</translation>
    </message>
    <message>
        <source>Zielony trójkąt u góry to kierunek &apos;przód / góra&apos;. Wychyl joystick maksymalnie DO PRZODU, przytrzymaj i kliknij &apos;Kalibruj przód&apos; — program obróci odczyt tak, by przód pokrywał się z górą.</source>
        <translation>The green triangle at the top is the &apos;forward / up&apos; direction. Push the stick fully FORWARD, hold it and click &apos;Calibrate forward&apos; — the program turns the reading so that forward points up.</translation>
    </message>
    <message>
        <source>Kalibruj przód</source>
        <translation>Calibrate forward</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Reset</translation>
    </message>
    <message>
        <source>Zamknij</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Wychyl joystick mocniej do przodu i spróbuj ponownie.</source>
        <translation>Push the stick further forward and try again.</translation>
    </message>
    <message>
        <source>Skalibrowano — przód = góra.</source>
        <translation>Calibrated — forward = up.</translation>
    </message>
    <message>
        <source>Kalibracja wyzerowana.</source>
        <translation>Calibration reset.</translation>
    </message>
</context>
<context>
    <name>velmor::gui::StickView</name>
    <message>
        <source>Położenie joysticka</source>
        <translation>Stick position</translation>
    </message>
    <message>
        <source>x %1, y %2</source>
        <translation>x %1, y %2</translation>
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
    <name>velmor::gui::ToggleKeyCaptureDialog</name>
    <message>
        <source>Velmor</source>
        <translation>Velmor</translation>
    </message>
    <message>
        <source>Naciśnij klawisz lub kombinację (Ctrl/Shift/Alt/Win + klawisz), kliknij w tym oknie środkowym lub bocznym przyciskiem myszy, albo naciśnij przycisk na padzie.</source>
        <translation>Press a key or a combination (Ctrl/Shift/Alt/Win + key), click in this window with the middle or a side mouse button, or press a button on a pad.</translation>
    </message>
    <message>
        <source>Anuluj</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>velmor::gui::UpdateDialog</name>
    <message>
        <source>Velmor</source>
        <translation>Velmor</translation>
    </message>
    <message>
        <source>Dostępna jest nowa wersja Velmor: %1 (zainstalowana: %2).</source>
        <translation>A new version of Velmor is available: %1 (installed: %2).</translation>
    </message>
    <message>
        <source>Informacje o wydaniu</source>
        <translation>Release notes</translation>
    </message>
    <message>
        <source>Zainstaluj</source>
        <translation>Install</translation>
    </message>
    <message>
        <source>Pomiń tę wersję</source>
        <translation>Skip this version</translation>
    </message>
    <message>
        <source>Później</source>
        <translation>Later</translation>
    </message>
</context>
<context>
    <name>velmor::gui::VirtualControllerCard</name>
    <message>
        <source>Wirtualny kontroler (dla gier)</source>
        <translation>Virtual controller (for games)</translation>
    </message>
    <message>
        <source>Cele „vpad:…” (np. „vpad:a”, „vpad:lt”) wysyłają wirtualny kontroler Xbox, który gry widzą jak prawdziwy pad — również te czytające mysz przez Raw Input. Wymaga jednorazowej instalacji sterownika ViGEmBus.</source>
        <translation>Targets “vpad:…” (e.g. “vpad:a”, “vpad:lt”) are sent through a virtual Xbox controller that games see as a real pad — also those that read the mouse through Raw Input. Needs a one-time installation of the ViGEmBus driver.</translation>
    </message>
    <message>
        <source>Zainstaluj sterownik wirtualnego pada</source>
        <translation>Install the virtual pad driver</translation>
    </message>
    <message>
        <source>Sterownik ViGEmBus: zainstalowany</source>
        <translation>ViGEmBus driver: installed</translation>
    </message>
    <message>
        <source>Sterownik ViGEmBus: brak</source>
        <translation>ViGEmBus driver: missing</translation>
    </message>
</context>
<context>
    <name>velmor::gui::VoicePage</name>
    <message>
        <source>„%1”</source>
        <translation>“%1”</translation>
    </message>
    <message>
        <source>Model mowy nie zna: %1 — ta fraza nie zadziała.</source>
        <translation>The speech model does not know: %1 — this phrase will not work.</translation>
    </message>
    <message>
        <source>Spróbuj: %1</source>
        <translation>Try: %1</translation>
    </message>
    <message>
        <source>Komendy głosowe</source>
        <translation>Voice commands</translation>
    </message>
    <message>
        <source>Rozpoznawanie mowy (Vosk, offline)</source>
        <translation>Speech recognition (Vosk, offline)</translation>
    </message>
    <message>
        <source>Komendy głosowe włączone</source>
        <translation>Voice commands on</translation>
    </message>
    <message>
        <source>Frazy pól kół działają zawsze (nie tylko przy otwartym kole)</source>
        <translation>Wheel field phrases always work (not only while a wheel is open)</translation>
    </message>
    <message>
        <source>Pokazuj na ekranie rozpoznaną komendę (znika po 2 s)</source>
        <translation>Show the recognised command on screen (disappears after 2 s)</translation>
    </message>
    <message>
        <source>Położenie dymka</source>
        <translation>Bubble position</translation>
    </message>
    <message>
        <source>góra ekranu, na środku</source>
        <translation>top of the screen, centred</translation>
    </message>
    <message>
        <source>dół ekranu, na środku</source>
        <translation>bottom of the screen, centred</translation>
    </message>
    <message>
        <source>Minimalna pewność rozpoznania</source>
        <translation>Minimum recognition confidence</translation>
    </message>
    <message>
        <source>Wyżej = mniej przypadkowych wywołań, ale komendy trzeba wymawiać wyraźniej. Niżej = łatwiej wywołać, także przy niewyraźnej mowie.</source>
        <translation>Higher = fewer accidental commands, but they must be spoken more clearly. Lower = easier to trigger, also with unclear speech.</translation>
    </message>
    <message>
        <source>Diagnostyka: pokazuj pewność w dymku i zapisuj rozpoznania do pliku voice_confidence.log</source>
        <translation>Diagnostics: show the confidence in the bubble and log recognitions to the file voice_confidence.log</translation>
    </message>
    <message>
        <source>Globalne komendy głosowe</source>
        <translation>Global voice commands</translation>
    </message>
    <message>
        <source>fraza, np. „pełny ekran”</source>
        <translation>phrase, e.g. “full screen”</translation>
    </message>
    <message>
        <source>Fraza komendy</source>
        <translation>Command phrase</translation>
    </message>
    <message>
        <source>Klawisz komendy</source>
        <translation>Command key</translation>
    </message>
    <message>
        <source>Dodaj / zmień komendę</source>
        <translation>Add / change command</translation>
    </message>
    <message>
        <source>Usuń komendę</source>
        <translation>Delete command</translation>
    </message>
    <message>
        <source>Bardziej złożone komendy (sekwencje, otwieranie programów) utworzysz w edytorze kół, wczytując plik voice.json.</source>
        <translation>More complex commands (sequences, opening programs) are made in the wheel editor by loading the file voice.json.</translation>
    </message>
    <message>
        <source>Wbudowane: &quot;pokaż/schowaj koło&quot;, &quot;następne/poprzednie koło&quot;, &quot;pokaż/schowaj siatkę&quot;, &quot;pokaż elementy (strony)&quot;, &quot;ukryj elementy&quot;, liczby 1–99, &quot;kliknij&quot;, &quot;dwuklik&quot;, &quot;prawy klik&quot;, &quot;kliknij dwa razy/prawy na N&quot;, &quot;klawiatura&quot;, &quot;przeczytaj (zaznaczenie)&quot;, &quot;stop czytania&quot;, &quot;puść wszystko&quot;, &quot;pokaż telefon&quot;, &quot;odbierz telefon&quot;, &quot;rozłącz telefon&quot;.</source>
        <translation>Built in: &quot;show/hide wheel&quot;, &quot;next/previous wheel&quot;, &quot;show/hide grid&quot;, &quot;show (page) elements&quot;, &quot;hide elements&quot;, numbers 1–99, &quot;click&quot;, &quot;double click&quot;, &quot;right click&quot;, &quot;double/right click on N&quot;, &quot;keyboard&quot;, &quot;read aloud (selection)&quot;, &quot;stop reading&quot;, &quot;release all&quot;, &quot;show phone&quot;, &quot;answer phone&quot;, &quot;hang up&quot;.</translation>
    </message>
    <message>
        <source>Pobierz model mowy dla języka interfejsu (%1 MB)</source>
        <translation>Download the speech model for the interface language (%1 MB)</translation>
    </message>
    <message>
        <source>%1 · fraz: %2</source>
        <translation>%1 · phrases: %2</translation>
    </message>
    <message>
        <source>wyłączona</source>
        <translation>off</translation>
    </message>
    <message>
        <source>%1%</source>
        <translation>%1%</translation>
    </message>
    <message>
        <source>„%1”  →  %2</source>
        <translation>“%1”  →  %2</translation>
    </message>
    <message>
        <source>Velmor</source>
        <translation>Velmor</translation>
    </message>
    <message>
        <source>Nie można odczytać pliku „%1” — zostawiono go bez zmian. Popraw go albo usuń, aby zmieniać komendy.</source>
        <translation>Cannot read the file “%1” — it was left unchanged. Fix it or delete it to change commands.</translation>
    </message>
    <message>
        <source>Nie można zapisać pliku „%1” — komendy nie zostały zmienione.</source>
        <translation>Cannot save the file “%1” — the commands were not changed.</translation>
    </message>
    <message>
        <source>Pobierz model mowy</source>
        <translation>Download the speech model</translation>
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
    <message>
        <source>Nie udało się zapisać wygenerowanej konfiguracji.</source>
        <translation>Could not save the generated configuration.</translation>
    </message>
    <message>
        <source>Gotowe! Przejrzyj koła i zapisz, jeśli pasują.</source>
        <translation>Done! Review the wheels and save them if they fit.</translation>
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
<context>
    <name>velmor::gui::XacCard</name>
    <message>
        <source>Xbox Adaptive Controller (XAC)</source>
        <translation>Xbox Adaptive Controller (XAC)</translation>
    </message>
    <message>
        <source>Przejmij XAC na wyłączność: Velmor czyta jego wejścia bezpośrednio (gra ani system nie widzą wtedy XAC jako pada). Każde wejście pojawia się w karcie „Mapowanie wybranego urządzenia” jako przycisk „btn1”–„btn16” (A=btn1, B=btn2, X=btn3, Y=btn4, LB/RB, View/Menu, gałki, krzyżak, spusty) — z gestami ×2/przytrzymanie. Wejścia, których nie zmapujesz, są przekazywane jako zwykły pad, więc XAC nadal działa (np. joystick jako kursor).</source>
        <translation>Take the XAC over exclusively: Velmor reads its inputs directly (neither the game nor the system sees the XAC as a pad then). Each input appears in the card “Selected device mapping” as a button “btn1”–“btn16” (A=btn1, B=btn2, X=btn3, Y=btn4, LB/RB, View/Menu, sticks, D-pad, triggers) — with the gestures ×2/hold. Inputs you do not map are passed on as an ordinary pad, so the XAC keeps working (e.g. the stick as a cursor).</translation>
    </message>
    <message>
        <source>Kalibruj joystick…</source>
        <translation>Calibrate stick…</translation>
    </message>
    <message>
        <source>Przekazuj niezmapowane wejścia jako zwykły pad (wirtualny)</source>
        <translation>Pass unmapped inputs on as an ordinary (virtual) pad</translation>
    </message>
    <message>
        <source>XAC przejęty — Velmor czyta wejścia</source>
        <translation>XAC taken over — Velmor reads its inputs</translation>
    </message>
    <message>
        <source>XAC w trybie WinUSB (uruchamianie…)</source>
        <translation>XAC in WinUSB mode (starting…)</translation>
    </message>
    <message>
        <source>XAC działa jako zwykły pad</source>
        <translation>XAC works as an ordinary pad</translation>
    </message>
    <message>
        <source>Przywróć normalny pad</source>
        <translation>Restore the normal pad</translation>
    </message>
    <message>
        <source>Przejmij XAC na wyłączność</source>
        <translation>Take the XAC over exclusively</translation>
    </message>
    <message>
        <source>Przywracanie XAC</source>
        <translation>Restoring the XAC</translation>
    </message>
    <message>
        <source>XAC wraca do zwykłego trybu pada.

Aby pad w pełni odżył, odłącz XAC od zasilania na ~10 sekund (wypnij z komputera/huba i odczekaj), a potem podłącz ponownie. Samo wypięcie z aktywnego huba może nie wystarczyć.</source>
        <translation>The XAC returns to the ordinary pad mode.

For the pad to come fully back to life, cut its power for ~10 seconds (unplug it from the computer/hub and wait), then plug it in again. Unplugging it from a powered hub alone may not be enough.</translation>
    </message>
    <message>
        <source>Przejmowanie XAC w toku — potwierdź pytanie systemu i poczekaj…</source>
        <translation>Taking the XAC over — confirm the system&apos;s question and wait…</translation>
    </message>
    <message>
        <source>Przejmowanie XAC</source>
        <translation>Taking over the XAC</translation>
    </message>
    <message>
        <source>Sterownik XAC został przełączony na tryb Velmor (WinUSB).

Teraz WYPNIJ i WEPNIJ XAC z USB — dopiero po tym Velmor zacznie czytać jego wejścia. Wejścia pojawią się w karcie „Mapowanie wybranego urządzenia” jako „btn1”–„btn16”.</source>
        <translation>The XAC driver was switched to the Velmor mode (WinUSB).

Now UNPLUG the XAC from USB and PLUG it in again — only then does Velmor start reading its inputs. The inputs will appear in the card “Selected device mapping” as “btn1”–“btn16”.</translation>
    </message>
</context>
</TS>
