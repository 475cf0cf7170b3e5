<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ko_KR">
<context>
    <name>velmor::gui::AuthManager</name>
    <message>
        <source>Nieprawidłowy e-mail lub hasło.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Podaj poprawny adres e-mail.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Adres e-mail nie został potwierdzony — sprawdź skrzynkę i kliknij link aktywacyjny.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Konto z tym adresem e-mail już istnieje.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hasło musi mieć co najmniej 6 znaków.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Zbyt wiele prób — odczekaj chwilę i spróbuj ponownie.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Brak połączenia z serwerem — sprawdź internet.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Nie udało się otworzyć portu lokalnego.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Logowanie Google zostało przerwane.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>velmor::gui::Downloads</name>
    <message>
        <source>Archiwum zawiera niedozwolony element: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Archiwum jest uszkodzone.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pobieranie jest niemożliwe: nie skonfigurowano serwera plików (adres „fileServer” w pliku services.json w folderze programu).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Anuluj</source>
        <translation type="unfinished">취소</translation>
    </message>
    <message>
        <source>Rozpakowywanie…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Głos Piper niedostępny dla tego języka</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Naturalny głos: zainstalowany</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pobierz naturalny głos (%1 MB)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Komendy głosowe w tym języku wymagają pobrania modelu rozpoznawania mowy (%1 MB). Pobrać teraz?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pobieranie modelu mowy…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Nie udało się zapisać pliku modelu.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pobieranie modelu nie powiodło się — sprawdź połączenie z internetem.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Nie udało się rozpakować modelu.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Naturalny głos do czytania na głos wymaga pobrania %1 MB. Pobrać teraz?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pobieranie głosu…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pobieranie nie powiodło się — sprawdź połączenie z internetem.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Nie udało się rozpakować silnika głosu.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Nie udało się rozpakować głosu.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>velmor::gui::FieldDialog</name>
    <message>
        <source>Pole koła: %1</source>
        <translation>휠 필드: %1</translation>
    </message>
    <message>
        <source>Nowe pole koła</source>
        <translation>새 휠 필드</translation>
    </message>
    <message>
        <source>Nazwa pola (wyświetlana na kole)</source>
        <translation>필드 이름(휠에 표시)</translation>
    </message>
    <message>
        <source>np. Leczenie, Skok, Mapa</source>
        <translation>예: 회복, 점프, 지도</translation>
    </message>
    <message>
        <source>Fraza głosowa (opcjonalnie — wywoła to pole głosem)</source>
        <translation>음성 문구(선택 — 음성으로 이 필드를 실행)</translation>
    </message>
    <message>
        <source>np. leczenie</source>
        <translation>예: 회복</translation>
    </message>
    <message>
        <source>Ikona, kolor pola i odstęp między czynnościami [ms]</source>
        <translation>아이콘, 필드 색상 및 동작 간 간격 [ms]</translation>
    </message>
    <message>
        <source>Ikona</source>
        <translation>아이콘</translation>
    </message>
    <message>
        <source>Wybierz ikonę pola („(bez ikony)” na liście usuwa ikonę)</source>
        <translation>필드 아이콘 선택(목록의 &quot;(아이콘 없음)&quot;은 아이콘을 제거)</translation>
    </message>
    <message>
        <source>Kolor pola — Anuluj w oknie koloru przywraca kolor motywu</source>
        <translation>필드 색상 — 색상 창에서 취소하면 테마 색상으로 돌아갑니다</translation>
    </message>
    <message>
        <source>Kolor pola</source>
        <translation>필드 색상</translation>
    </message>
    <message>
        <source>Odstęp:</source>
        <translation>간격:</translation>
    </message>
    <message>
        <source>Pauza między kolejnymi czynnościami pola</source>
        <translation>필드 동작 사이의 일시 정지</translation>
    </message>
    <message>
        <source>Czynności wykonywane po wybraniu pola</source>
        <translation>필드를 선택하면 실행할 동작</translation>
    </message>
    <message>
        <source>Zapisz</source>
        <translation>저장</translation>
    </message>
    <message>
        <source>Anuluj</source>
        <translation>취소</translation>
    </message>
    <message>
        <source>Kolor</source>
        <translation>색상</translation>
    </message>
    <message>
        <source>Kolor (domyślny)</source>
        <translation>색상(기본값)</translation>
    </message>
    <message>
        <source>Pole koła</source>
        <translation>휠 필드</translation>
    </message>
    <message>
        <source>Podaj nazwę pola.</source>
        <translation>필드 이름을 입력하세요.</translation>
    </message>
</context>
<context>
    <name>velmor::gui::GazePage</name>
    <message>
        <source>Sterowanie wzrokiem</source>
        <translation>시선 제어</translation>
    </message>
    <message>
        <source>Tobii Eye Tracker</source>
        <translation>Tobii Eye Tracker</translation>
    </message>
    <message>
        <source>Steruj wirtualnym kursorem wzrokiem, gdy koło jest otwarte</source>
        <translation>휠이 열려 있을 때 시선으로 가상 커서 이동</translation>
    </message>
    <message>
        <source>Czas wyboru spojrzeniem (dwell)</source>
        <translation>시선 선택 시간(드웰)</translation>
    </message>
    <message>
        <source>Zatrzymanie wzroku na polu przez ten czas wybiera funkcję. Wartość 0 wyłącza wybór spojrzeniem — wtedy potwierdzasz kliknięciem albo komendą &quot;kliknij&quot;.</source>
        <translation>시선을 이 시간 동안 필드에 머무르면 선택됩니다. 0이면 시선 선택이 꺼지며, 클릭하거나 &quot;클릭&quot; 명령으로 확인합니다.</translation>
    </message>
    <message>
        <source>tylko kliknięcie</source>
        <translation>클릭만</translation>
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
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Podaj klawiszologię gry, a Velmor ułoży z niej koła wyboru. Wynik otworzy się w edytorze do przejrzenia — nic nie zostanie zapisane automatycznie.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Adres strony z klawiszologią</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>https://…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Plik tekstowy z dysku</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>C:\Gry\klawiszologia.txt</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Wybierz…</source>
        <translation type="unfinished">선택…</translation>
    </message>
    <message>
        <source>Wybierz plik z klawiszologią</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Wklejony tekst</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Wklej listę klawiszy, np.:
Skok = Spacja
Bieg = Shift
…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ta funkcja wymaga połączenia z internetem — podany tekst klawiszologii jest wysyłany do usługi generującej konfigurację. Reszta Velmor działa offline.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Generuj</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Generuj offline</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Układa koła na tym komputerze, bez internetu i bez konta: rozpoznaje wiersze w rodzaju „Skok = Spacja”.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pliki tekstowe (*.txt);;Wszystkie pliki (*.*)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Wklej więcej tekstu z klawiszami.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Nie udało się otworzyć pliku.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Podaj poprawny adres (zaczynający się od http).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pobieranie strony…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Nie udało się pobrać strony. Skopiuj tekst z klawiszami i wklej go w polu „Wklejony tekst”.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Na stronie nie znaleziono tekstu z klawiszami — być może jest ładowany skryptem. Wklej go ręcznie.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Zaloguj się, aby korzystać z generatora.</source>
        <translation type="unfinished">생성기를 사용하려면 로그인하세요.</translation>
    </message>
    <message>
        <source>Adres usługi generatora nie jest ustawiony — wpisz go jako „generatorServer” w pliku services.json w folderze programu. Przycisk „Generuj offline” działa bez niego.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Generowanie konfiguracji…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Brak połączenia z internetem — sprawdź sieć i spróbuj ponownie.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sesja wygasła — zaloguj się ponownie.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Wykorzystano dzienny limit generacji (5).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Usługa chwilowo niedostępna, spróbuj później.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Nie udało się wygenerować konfiguracji.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Model zwrócił niepoprawną odpowiedź.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Poprawianie fraz głosowych…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Układanie kół…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Koło %1</source>
        <translation type="unfinished">휠 %1</translation>
    </message>
    <message>
        <source>Nie znaleziono w tekście żadnych klawiszy — wpisz je w wierszach, np. „Skok = Spacja” albo „Jump - Space”.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Słowa nieznane modelowi mowy zastąpiono podobnymi: %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pominięto w frazach słowa nieznane modelowi mowy: %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bez frazy głosowej (nic z niej nie zostało albo powtarzała inną): %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>Pominięto %n powtórzonych czynności.</source>
        <translation type="unfinished">
            <numerusform></numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Pominięto %n niezrozumiałych wierszy.</source>
        <translation type="unfinished">
            <numerusform></numerusform>
        </translation>
    </message>
    <message>
        <source>Nie sprawdzono fraz ze słownikiem mowy — pobierz model rozpoznawania mowy dla języka interfejsu w Ustawieniach, aby generator weryfikował komendy głosowe.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Nie udało się poprawić słów: %1 — te komendy mogą nie działać głosem.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Powtórzone frazy: %1 — nadaj im różne nazwy.</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>Pozostały dziś %n generacja(e).</source>
        <translation type="unfinished">
            <numerusform></numerusform>
        </translation>
    </message>
</context>
<context>
    <name>velmor::gui::IconPickerDialog</name>
    <message>
        <source>Wybierz ikonę</source>
        <translation>아이콘 선택</translation>
    </message>
    <message>
        <source>(bez ikony)</source>
        <translation>(아이콘 없음)</translation>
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
        <translation>언어를 바꾸려면 다시 시작해야 합니다. 지금 프로그램을 다시 시작할까요?</translation>
    </message>
</context>
<context>
    <name>velmor::gui::LoginDialog</name>
    <message>
        <source>Velmor — logowanie</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Zaloguj się do Velmor</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Adres e-mail</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hasło (min. 6 znaków)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hasło</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stan logowania</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Zaloguj się</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Utwórz nowe konto</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Zaloguj przez Google</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Nie pamiętam hasła</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Logowanie…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tworzenie konta…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Dokończ logowanie w przeglądarce…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Wpisz najpierw adres e-mail.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Konto utworzone! Sprawdź pocztę i kliknij link aktywacyjny, potem zaloguj się.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Jeśli konto istnieje, wysłaliśmy e-mail z linkiem do zmiany hasła.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Podaj poprawny adres e-mail.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hasło musi mieć co najmniej 6 znaków.</source>
        <translation type="unfinished"></translation>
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
        <translation>탭</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>시작</translation>
    </message>
    <message>
        <source>Koła wyboru</source>
        <translation>선택 휠</translation>
    </message>
    <message>
        <source>Komendy głosowe</source>
        <translation>음성 명령</translation>
    </message>
    <message>
        <source>Mapowanie</source>
        <translation>매핑</translation>
    </message>
    <message>
        <source>Sterowanie wzrokiem</source>
        <translation>시선 제어</translation>
    </message>
    <message>
        <source>Ustawienia</source>
        <translation>설정</translation>
    </message>
    <message>
        <source>Pokaż koło</source>
        <translation>휠 표시</translation>
    </message>
    <message>
        <source>Pokaż okno</source>
        <translation>창 표시</translation>
    </message>
    <message>
        <source>Zakończ</source>
        <translation>종료</translation>
    </message>
</context>
<context>
    <name>velmor::gui::MappingMapWidget</name>
    <message>
        <source>Kliknij przycisk na obrazie lub wiersz listy, aby go zmapować; kliknij obok, aby powiększyć</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mapa mapowania</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Strzałki wybierają przycisk lub regułę, Page Up i Page Down przechodzą między myszą, padem, klawiaturą i listą reguł, Enter lub Spacja otwiera wybrany element.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ZMAPOWANE WEJŚCIA</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Brak reguł. Kliknij przycisk na obrazie, aby go zmapować.</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>+ jeszcze %n</source>
        <translation type="unfinished">
            <numerusform></numerusform>
        </translation>
    </message>
    <message>
        <source>Powiększ (Enter)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>L</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>P</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>MYSZ</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>PAD</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>KLAWIATURA</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Powiększ mapę</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reguła %1 → %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pad %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 — brak reguły</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 — mapowanie: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mapa mapowania — powiększenie</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>velmor::gui::MappingPage</name>
    <message>
        <source>pojedynczo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>podwójnie (×2)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>przytrzymanie</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mapowanie wejścia</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Schematy mapowania</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Schemat zapisuje CAŁE mapowanie (globalne + wszystkie urządzenia). Wybierz schemat, by przełączyć się między zestawami (np. per gra). Schemat zmienisz też komendą głosową „schemat &lt;nazwa&gt;” albo polem koła (krok „zmień schemat”). Urządzenia niżej służą do EDYCJI reguł.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Schemat mapowania</source>
        <translation type="unfinished">매핑 구성</translation>
    </message>
    <message>
        <source>Wczytaj</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Zapisz jako…</source>
        <translation type="unfinished">다른 이름으로 저장…</translation>
    </message>
    <message>
        <source>Usuń</source>
        <translation type="unfinished">제거</translation>
    </message>
    <message>
        <source>Usuń schemat</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Urządzenia wejściowe</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Wszystkie wykryte urządzenia: myszy, klawiatury, pady i przejęty XAC. Kliknij urządzenie, by wybrać je do mapowania per-urządzenie (sekcja niżej). „Rozpoznaj urządzenia” odświeża listę po podpięciu nowego sprzętu.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Rozpoznaj urządzenia</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Zamieniaj przyciski jednego urządzenia na inne — np. kliknięcia myszy na klawisze, przyciski pada na mysz. Trzymanie źródła trzyma cel. Reguły z tej listy działają zawsze; dodatkowe reguły może włączać i wyłączać krok „pojedyncza reguła” w polach kół, a cały zestaw przełącza krok „zmień schemat mapowania”.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Jedno źródło może mieć osobne cele dla pojedynczego kliknięcia, podwójnego (×2) i przytrzymania. Samo pojedyncze działa od razu; gdy dochodzi ×2 lub przytrzymanie, program chwilę czeka na rozstrzygnięcie, którym gestem było naciśnięcie.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Globalne reguły mapowania</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Źródło reguły globalnej</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Gest reguły globalnej</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cel reguły globalnej</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Dodaj / zmień regułę</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sekwencja…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sekwencja reguły globalnej</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Usuń regułę</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Uwaga: w grach czytających mysz bezpośrednio (Raw Input) gra może widzieć także oryginalny przycisk. Mapowanie klawiszy klawiatury działa w większości gier.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mapowanie wybranego urządzenia</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Wskaż konkretne urządzenie — drugą myszkę, klawiaturę albo pad HID (DualShock, kontroler generyczny, interfejs przycisków) — i mapuj tylko jego przyciski (pad: źródła btn1–btn64; numer podpowiada się po naciśnięciu przy wskazywaniu). Aby działało też w grach czytających wejście przez Raw Input, ukryj urządzenie przed grami (HidHide) — wtedy gra go nie widzi, a Velmor tak.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Urządzenie: (nie wskazano)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Wskaż urządzenie</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reguły wybranego urządzenia</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Źródło reguły urządzenia</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Gest reguły urządzenia</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cel reguły urządzenia</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Dodaj / zmień</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Dodaj / zmień regułę urządzenia</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sekwencja reguły urządzenia</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Usuń regułę urządzenia</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ukryj to urządzenie przed grami (HidHide)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Urządzenie: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>(sekwencja: %1)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>nie działa: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>(sekwencja)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sekwencja dla: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sekwencja wykonuje się raz przy zajściu wejścia. „Przytrzymaj (bez puszczania)” trzyma klawisz aż do kroku „puść”/„puść wszystko”. „Przełącz” włącza/wyłącza naprzemiennie.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Naciśnij przycisk na urządzeniu…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Aktywny schemat: (żaden — bieżące, niezapisane mapowanie)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Aktywny schemat: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Zapisz schemat</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Nazwa schematu (całe mapowanie):</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Usunąć schemat „%1”?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mapowanie</source>
        <translation type="unfinished">매핑</translation>
    </message>
    <message>
        <source>Nie można odczytać pliku „%1” — zostawiono go bez zmian. Popraw go albo usuń, aby zmieniać reguły.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Nie można zapisać pliku „%1” — reguła nie została zmieniona.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>velmor::gui::OwnUpdater</name>
    <message>
        <source>Aktualizacje są pobierane tylko przez HTTPS; odrzucono adres %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Velmor</source>
        <translation type="unfinished">Velmor</translation>
    </message>
    <message>
        <source>Nie udało się sprawdzić aktualizacji. %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Nie skonfigurowano serwera aktualizacji.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sprawdzanie aktualizacji już trwa.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Kanał aktualizacji jest za duży.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Kanał aktualizacji jest nieczytelny (%1).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Masz najnowszą wersję Velmor (%1).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Kanał aktualizacji nie podaje rozmiaru lub sumy kontrolnej instalatora, więc nie zostanie on pobrany.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Nie udało się utworzyć folderu na instalator.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Nie udało się zapisać instalatora.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pobieranie aktualizacji…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Anuluj</source>
        <translation type="unfinished">취소</translation>
    </message>
    <message>
        <source>Pobrany instalator ma %1 bajtów zamiast zapowiedzianych %2, więc nie zostanie uruchomiony.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pobieranie aktualizacji nie powiodło się: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Suma kontrolna pobranego instalatora nie zgadza się z podaną przez serwer, więc nie zostanie on uruchomiony.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>velmor::gui::RuleDialog</name>
    <message>
        <source>Mapowanie lewego przycisku myszy</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Zmapowanie lewego (głównego) przycisku myszy w mapowaniu GLOBALNYM zablokuje klikanie wszędzie poza Velmor — na pulpicie, w przeglądarce i w innych programach.

Jeśli ma działać tylko w grze, lepiej zmapować konkretną mysz (wybierz ją na liście urządzeń), a nie „Globalne”.

Kontynuować mimo to?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Kontynuuj</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Anuluj</source>
        <translation type="unfinished">취소</translation>
    </message>
    <message>
        <source>Nie pokazuj więcej</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Czego dotyczy reguła?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Wszystkich myszy</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Wszystkich klawiatur</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Wszystkich padów</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Konkretnego urządzenia:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Urządzenia</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>(nie wykryto urządzeń tego typu)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Kierunki gałek i numerowane przyciski pada HID działają tylko dla konkretnego pada</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Gest:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Gest</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Lista akcji — jedna akcja „mapowanie” zamienia przycisk na inny (trzymany, póki wciśnięty); kilka akcji wykonuje się po kolei, „czekaj” nadaje tempo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Zapisz</source>
        <translation type="unfinished">저장</translation>
    </message>
    <message>
        <source>Usuń regułę</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mapowanie: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Obecnie: mapowanie → %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>Obecnie: lista %n akcji.</source>
        <translation type="unfinished">
            <numerusform></numerusform>
        </translation>
    </message>
    <message>
        <source>Brak reguły dla tego zakresu i gestu — dodaj akcje i Zapisz.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reguła</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Nie można odczytać pliku „%1” — zostawiono go bez zmian. Popraw go albo usuń, aby zmienić regułę.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Nie można zapisać pliku „%1” — reguła nie została zmieniona.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Lista akcji jest pusta — dodaj akcję albo użyj „Usuń regułę”.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Akcja „mapowanie” musi być jedyną akcją na liście: zamienia przycisk na inny na czas wciśnięcia. Do sekwencji użyj „klik”, „przytrzymaj”, „puść” i „czekaj”.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Podaj cel mapowania.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>velmor::gui::RuleTexts</name>
    <message>
        <source>Lewy przycisk</source>
        <translation>왼쪽 버튼</translation>
    </message>
    <message>
        <source>Prawy przycisk</source>
        <translation>오른쪽 버튼</translation>
    </message>
    <message>
        <source>Środkowy przycisk</source>
        <translation>가운데 버튼</translation>
    </message>
    <message>
        <source>Przycisk boczny 4</source>
        <translation>측면 버튼 4</translation>
    </message>
    <message>
        <source>Przycisk boczny 5</source>
        <translation>측면 버튼 5</translation>
    </message>
    <message>
        <source>Przycisk %1</source>
        <translation>버튼 %1</translation>
    </message>
    <message>
        <source> przytrzymany</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>podwójne (×2)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>przytrzymanie</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>pojedyncze naciśnięcie</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Wszystkie myszy</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Wszystkie pady</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Wszystkie klawiatury</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mysz</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pad</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Klawiatura</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Prawy Shift</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Prawy Ctrl</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Prawy Alt</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>velmor::gui::SettingsPage</name>
    <message>
        <source>Ustawienia</source>
        <translation>설정</translation>
    </message>
    <message>
        <source>Wywołanie koła</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Obecnie: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Zmień…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Zmień klawisz wywołania koła</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pływający przycisk koła — najechanie kursorem na 2 s otwiera koło, przycisk można przeciągać myszą</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Rozmiar przycisku</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Zatrzymaj sterowanie grą, gdy koło jest otwarte (chroni przed przypadkowym strzałem przy wyborze pola)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Wciśnięte klawisze</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pokazuj na ekranie klawisze trzymane przez „przytrzymaj” i „przełącz”</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Położenie paska</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>góra ekranu, na środku</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>dół ekranu, na środku</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Czytanie na głos</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Czytaj na głos element pod kursorem po zatrzymaniu na nim</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Czas zatrzymania przed odczytem</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 ms</source>
        <translation type="unfinished">%1 ms</translation>
    </message>
    <message>
        <source>Głos systemowy działa od razu. Aby użyć naturalnego głosu Piper (offline), pobierz go poniżej.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Głos</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>głos damski</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>głos męski</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Dźwięk</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Domyślne urządzenie systemowe</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mikrofon (komendy głosowe)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Wyjście dźwięku (czytanie na głos)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Głośność odczytu</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1%</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Zmiana mikrofonu i wyjścia zaczyna działać przy następnym uruchomieniu komendy głosowej lub odczytu. Wybór wyjścia dotyczy naturalnego głosu Piper.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Okno telefonu</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Klawiatura przy pisaniu w oknie telefonu</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Wpisywanie tekstu (zalecane — poprawne polskie znaki)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Klawiatura fizyczna (układ wybierasz w ustawieniach telefonu)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Surowe klawisze (do gier na telefonie)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Zmiana zacznie działać przy następnym otwarciu okna telefonu.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Aktualizacje</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Zainstalowana wersja: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sprawdź aktualizacje…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Velmor</source>
        <translation type="unfinished">Velmor</translation>
    </message>
    <message>
        <source>Nie skonfigurowano serwera aktualizacji.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Konto</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Wyloguj się</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Wylogować i zamknąć program? Przy następnym uruchomieniu pojawi się okno logowania.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ukrywanie urządzeń przed grami (HidHide)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Gry czytające wejście przez Raw Input widzą drugą myszkę albo pad HID nawet po zmapowaniu w Velmor. Zaznacz urządzenie, aby ukryć je przed grami — wtedy gra go nie widzi, a Velmor tak. Wymaga jednorazowej instalacji sterownika HidHide.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Zainstaluj HidHide</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Urządzenia do ukrycia przed grami</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Odśwież listę</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sterownik HidHide: zainstalowany</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sterownik HidHide: brak</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pobierz naturalny głos</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>velmor::gui::StartPage</name>
    <message>
        <source>Start</source>
        <translation type="unfinished">시작</translation>
    </message>
    <message>
        <source>Profil gry</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Profile gier</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Nowy</source>
        <translation type="unfinished">새로 만들기</translation>
    </message>
    <message>
        <source>Zapisz</source>
        <translation type="unfinished">저장</translation>
    </message>
    <message>
        <source>Usuń</source>
        <translation type="unfinished">제거</translation>
    </message>
    <message>
        <source>Schemat mapowania</source>
        <translation type="unfinished">매핑 구성</translation>
    </message>
    <message>
        <source>Konfiguracja kół</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Komendy głosowe</source>
        <translation type="unfinished">음성 명령</translation>
    </message>
    <message>
        <source>Sterowanie wzrokiem</source>
        <translation type="unfinished">시선 제어</translation>
    </message>
    <message>
        <source>Włącz samouczek</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Samouczek</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Samouczek jest w przebudowie po zmianach interfejsu i wróci w jednej z kolejnych aktualizacji.

W skrócie: na Start wybierz lub utwórz profil gry, kliknij przycisk na obrazku (albo „Wskaż przycisk…”), aby go zmapować, a pola koła dodawaj przez „Dodaj +” na podglądzie.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Profil zablokowany</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Edycja jest zablokowana kłódką w sekcji „Profil gry”. Odblokuj ją, aby zmieniać mapowanie i koła.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Zablokowane: zmiana profilu i edycja mapowania oraz kół są wyłączone. Kliknij, aby odblokować.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Odblokowane: kliknij, aby zablokować zmianę profilu i edycję mapowania oraz kół (ochrona przed przypadkowym kliknięciem).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Profil odblokowany</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pliku profilu „%1” nie można odczytać, więc wczytano go jako pusty. Zastąpić go bieżącymi ustawieniami? Jego dotychczasowa zawartość zostanie utracona.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Nie można zapisać profilu „%1” (%2).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Wczytany: (żaden) — kliknij profil na liście</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Wczytany: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Nowy profil gry</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Nazwa profilu:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Profil, schemat mapowania lub plik kół o nazwie „%1” już istnieje. Zastąpić go pustym?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Koło 1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Koła wyboru</source>
        <translation type="unfinished">선택 휠</translation>
    </message>
    <message>
        <source>Zapisano mapowanie i koła w profilu „%1”.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Usuń profil gry</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Usunąć profil „%1”?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 · fraz: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>nowa konfiguracja</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 · %2 · %3</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>%n koło(a)</source>
        <translation type="unfinished">
            <numerusform></numerusform>
        </translation>
    </message>
    <message>
        <source>niezapisana</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>zapisana</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>(własny — niezapisany) · reguł: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 · reguł: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mapa mapowania — kliknij przycisk na obrazie lub wiersz listy, aby go zmapować; kliknij obok, aby powiększyć</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Schemat mapowania:</source>
        <translation type="unfinished">매핑 구성:</translation>
    </message>
    <message>
        <source>Schemat mapowania używany przez ten profil — wybór od razu go wczytuje i zapisuje w profilu</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Nowy (pusty)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Utwórz nowy, pusty schemat i użyj go w tym profilu</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Zapisz jako…</source>
        <translation type="unfinished">다른 이름으로 저장…</translation>
    </message>
    <message>
        <source>Zapisz kopię aktywnego mapowania pod nową nazwą i użyj jej w tym profilu</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Usuń wybrany schemat mapowania z dysku</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Wskaż przycisk…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Naciśnij przycisk na urządzeniu, który chcesz zmapować — otworzy się okno jego reguły</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tymczasowo wstrzymaj całe mapowanie, aby edytować reguły bez utraty sterowania (np. gdy główny przycisk myszy jest zmapowany).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Koła wyboru profilu — kliknij pole, aby je zmienić; „Dodaj +” dodaje pole</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Konfiguracja kół:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Plik kół używany przez ten profil — wybór od razu go wczytuje i zapisuje w profilu</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Nowa (pusta)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Utwórz nowy, pusty plik kół i użyj go w tym profilu</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Zapisz kopię kół w nowym pliku i użyj jej w tym profilu</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Otwórz…</source>
        <translation type="unfinished">열기…</translation>
    </message>
    <message>
        <source>Użyj pliku kół z dowolnego folderu (bez kopiowania)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Generuj (AI)…</source>
        <translation type="unfinished">생성(AI)…</translation>
    </message>
    <message>
        <source>Ułóż koła z klawiszologii gry (generator AI) i ustaw wynik jako koła tego profilu</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Podgląd koła</source>
        <translation type="unfinished">휠 미리 보기</translation>
    </message>
    <message>
        <source>Koła i pola</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Kliknij pole, aby je podświetlić; dwuklik otwiera edycję</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>W górę — z pierwszego miejsca pole przechodzi na koniec poprzedniego koła</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>W dół — z ostatniego miejsca pole przechodzi na początek następnego koła</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Nazwa koła</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>+ koło</source>
        <translation type="unfinished">+ 휠</translation>
    </message>
    <message>
        <source>Usuń koło/pole</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Nowy schemat mapowania</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Nazwa nowego, pustego schematu:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Schemat „%1” już istnieje. Zastąpić go pustym?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Zapisz schemat jako</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Nazwa nowego schematu (kopia aktywnego mapowania):</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Nie udało się zapisać schematu „%1”.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Schematu „default” nie można usunąć — to schemat startowy.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Usuń schemat</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Usunąć schemat mapowania „%1” z dysku? Profile, które go używają, przełączą się na „default”.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Wyłącz mapowanie</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Włącz mapowanie</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Naciśnij przycisk do zmapowania…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Wskaż przycisk</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Nie wykryto naciśnięcia. Kliknij „Wskaż przycisk…” i naciśnij przycisk na myszy, klawiaturze lub padzie.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Rozpoznano urządzenie „%1”, ale nie przycisk. Kliknij właściwy przycisk na obrazku.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>(bez nazwy)</source>
        <translation type="unfinished">(이름 없음)</translation>
    </message>
    <message>
        <source>(pole %1)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Nowa konfiguracja kół</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Nazwa nowego, pustego pliku kół:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Plik %1 już istnieje. Zastąpić go pustym?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Nie ma wczytanej konfiguracji kół.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Zapisz kopię kół jako</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>JSON (*.json)</source>
        <translation type="unfinished">JSON (*.json)</translation>
    </message>
    <message>
        <source>Otwórz plik kół</source>
        <translation type="unfinished">휠 파일 열기</translation>
    </message>
    <message>
        <source>Generator konfiguracji</source>
        <translation type="unfinished">구성 생성기</translation>
    </message>
    <message>
        <source>Najpierw utwórz lub wybierz profil gry.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Nowe koło</source>
        <translation type="unfinished">새 휠</translation>
    </message>
    <message>
        <source>Nazwa koła:</source>
        <translation type="unfinished">휠 이름:</translation>
    </message>
    <message>
        <source>Koło %1</source>
        <translation type="unfinished">휠 %1</translation>
    </message>
    <message>
        <source>Usuń pole</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Usunąć pole „%1” z koła „%2”?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Profil musi mieć co najmniej jedno koło — usuń jego pola zamiast koła.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Usuń koło</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Usunąć koło „%1” razem z jego polami?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Plik %1 już istnieje. Zastąpić go nową wygenerowaną konfiguracją?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Nie udało się zapisać wygenerowanej konfiguracji.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Gotowe! Wygenerowane koła są w pliku %1 i ustawione w profilu „%2”. Przejrzyj pola i popraw, co trzeba — poprzedni plik kół nadal jest na liście.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>velmor::gui::StepControls</name>
    <message>
        <source>Rodzaj czynności</source>
        <translation>동작 종류</translation>
    </message>
    <message>
        <source>czekaj [ms]</source>
        <translation>대기 [ms]</translation>
    </message>
    <message>
        <source>Klawisz lub przycisk</source>
        <translation>키 또는 버튼</translation>
    </message>
    <message>
        <source>Ilość lub czas [ms]</source>
        <translation>횟수 또는 시간 [ms]</translation>
    </message>
    <message>
        <source>Adres WWW lub program (.exe):</source>
        <translation>웹 주소 또는 프로그램(.exe):</translation>
    </message>
    <message>
        <source>Adres, program lub numer telefonu</source>
        <translation>주소, 프로그램 또는 전화번호</translation>
    </message>
    <message>
        <source>Koło do pokazania</source>
        <translation>표시할 휠</translation>
    </message>
    <message>
        <source>Koło do pokazania:</source>
        <translation>표시할 휠:</translation>
    </message>
    <message>
        <source>Wejście (przycisk)</source>
        <translation>입력(버튼)</translation>
    </message>
    <message>
        <source>(usuń mapowanie)</source>
        <translation>(매핑 제거)</translation>
    </message>
    <message>
        <source>Cel</source>
        <translation>대상</translation>
    </message>
    <message>
        <source>Wejście (przycisk):</source>
        <translation>입력(버튼):</translation>
    </message>
    <message>
        <source>Cel:</source>
        <translation>대상:</translation>
    </message>
    <message>
        <source>Schemat mapowania</source>
        <translation>매핑 구성</translation>
    </message>
    <message>
        <source>Schemat mapowania:</source>
        <translation>매핑 구성:</translation>
    </message>
    <message>
        <source>Czas oczekiwania [ms]</source>
        <translation>대기 시간 [ms]</translation>
    </message>
    <message>
        <source>Czas oczekiwania [ms]:</source>
        <translation>대기 시간 [ms]:</translation>
    </message>
    <message>
        <source>Cel mapowania</source>
        <translation>매핑 대상</translation>
    </message>
    <message>
        <source>Cel (klawisz, przycisk, vpad, koło, kierownica):</source>
        <translation>대상(키, 버튼, vpad, 휠, 스티어링):</translation>
    </message>
    <message>
        <source>Numer telefonu:</source>
        <translation>전화번호:</translation>
    </message>
    <message>
        <source>np. 601234567</source>
        <translation>예: 601234567</translation>
    </message>
    <message>
        <source>https://… albo program.exe</source>
        <translation>https://… 또는 program.exe</translation>
    </message>
    <message>
        <source>(bez parametrów)</source>
        <translation>(매개변수 없음)</translation>
    </message>
    <message>
        <source>Klawisz lub przycisk:</source>
        <translation>키 또는 버튼:</translation>
    </message>
    <message>
        <source>Ilość kliknięć:</source>
        <translation>클릭 횟수:</translation>
    </message>
    <message>
        <source>Czas [ms] (0 = bez puszczania):</source>
        <translation>시간 [ms](0 = 놓지 않음):</translation>
    </message>
    <message>
        <source>bez puszczania</source>
        <translation>놓지 않음</translation>
    </message>
</context>
<context>
    <name>velmor::gui::StepKind</name>
    <message>
        <source>klik</source>
        <translation>클릭</translation>
    </message>
    <message>
        <source>przytrzymaj</source>
        <translation>누르고 있기</translation>
    </message>
    <message>
        <source>puść</source>
        <translation>놓기</translation>
    </message>
    <message>
        <source>otwórz</source>
        <translation>열기</translation>
    </message>
    <message>
        <source>przełącz</source>
        <translation>전환</translation>
    </message>
    <message>
        <source>przeczytaj zaznaczenie</source>
        <translation>선택 영역 읽기</translation>
    </message>
    <message>
        <source>puść wszystko</source>
        <translation>모두 놓기</translation>
    </message>
    <message>
        <source>zadzwoń pod numer (telefon)</source>
        <translation>번호로 전화 걸기 (휴대폰)</translation>
    </message>
    <message>
        <source>zmień koło</source>
        <translation>휠 전환</translation>
    </message>
    <message>
        <source>pojedyncza reguła (przycisk → cel)</source>
        <translation>단일 규칙 (버튼 → 대상)</translation>
    </message>
    <message>
        <source>zmień schemat mapowania</source>
        <translation>매핑 구성 전환</translation>
    </message>
    <message>
        <source>czekaj</source>
        <translation>대기</translation>
    </message>
    <message>
        <source>mapowanie (zamień przycisk na…)</source>
        <translation>재매핑 (버튼을 다음으로 바꾸기…)</translation>
    </message>
</context>
<context>
    <name>velmor::gui::StepListEditor</name>
    <message>
        <source>Czynności (kroki sekwencji)</source>
        <translation>동작(시퀀스 단계)</translation>
    </message>
    <message>
        <source>Dodaj krok</source>
        <translation>단계 추가</translation>
    </message>
    <message>
        <source>Zamień</source>
        <translation>바꾸기</translation>
    </message>
    <message>
        <source>Usuń krok</source>
        <translation>단계 제거</translation>
    </message>
    <message>
        <source>Przesuń krok w górę</source>
        <translation>단계 위로</translation>
    </message>
    <message>
        <source>Przesuń krok w dół</source>
        <translation>단계 아래로</translation>
    </message>
</context>
<context>
    <name>velmor::gui::StickCalibrationDialog</name>
    <message>
        <source>Kalibracja joysticka</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Zielony trójkąt u góry to kierunek &apos;przód / góra&apos;. Wychyl joystick maksymalnie DO PRZODU, przytrzymaj i kliknij &apos;Kalibruj przód&apos; — program obróci odczyt tak, by przód pokrywał się z górą.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Kalibruj przód</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reset</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Zamknij</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Wychyl joystick mocniej do przodu i spróbuj ponownie.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Skalibrowano — przód = góra.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Kalibracja wyzerowana.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>velmor::gui::StickView</name>
    <message>
        <source>Położenie joysticka</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>x %1, y %2</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>velmor::gui::ThemeChooser</name>
    <message>
        <source>Motyw interfejsu</source>
        <translation>인터페이스 테마</translation>
    </message>
</context>
<context>
    <name>velmor::gui::ToggleKeyCaptureDialog</name>
    <message>
        <source>Velmor</source>
        <translation type="unfinished">Velmor</translation>
    </message>
    <message>
        <source>Naciśnij klawisz lub kombinację (Ctrl/Shift/Alt/Win + klawisz), kliknij w tym oknie środkowym lub bocznym przyciskiem myszy, albo naciśnij przycisk na padzie.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Anuluj</source>
        <translation type="unfinished">취소</translation>
    </message>
</context>
<context>
    <name>velmor::gui::UpdateDialog</name>
    <message>
        <source>Velmor</source>
        <translation type="unfinished">Velmor</translation>
    </message>
    <message>
        <source>Dostępna jest nowa wersja Velmor: %1 (zainstalowana: %2).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Informacje o wydaniu</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Zainstaluj</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pomiń tę wersję</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Później</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>velmor::gui::VirtualControllerCard</name>
    <message>
        <source>Wirtualny kontroler (dla gier)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cele „vpad:…” (np. „vpad:a”, „vpad:lt”) wysyłają wirtualny kontroler Xbox, który gry widzą jak prawdziwy pad — również te czytające mysz przez Raw Input. Wymaga jednorazowej instalacji sterownika ViGEmBus.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Zainstaluj sterownik wirtualnego pada</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sterownik ViGEmBus: zainstalowany</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sterownik ViGEmBus: brak</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>velmor::gui::VoicePage</name>
    <message>
        <source>„%1”</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Model mowy nie zna: %1 — ta fraza nie zadziała.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Spróbuj: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Komendy głosowe</source>
        <translation type="unfinished">음성 명령</translation>
    </message>
    <message>
        <source>Rozpoznawanie mowy (Vosk, offline)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Komendy głosowe włączone</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Frazy pól kół działają zawsze (nie tylko przy otwartym kole)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pokazuj na ekranie rozpoznaną komendę (znika po 2 s)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Położenie dymka</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>góra ekranu, na środku</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>dół ekranu, na środku</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Minimalna pewność rozpoznania</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Wyżej = mniej przypadkowych wywołań, ale komendy trzeba wymawiać wyraźniej. Niżej = łatwiej wywołać, także przy niewyraźnej mowie.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Diagnostyka: pokazuj pewność w dymku i zapisuj rozpoznania do pliku voice_confidence.log</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Globalne komendy głosowe</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>fraza, np. „pełny ekran”</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fraza komendy</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Klawisz komendy</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Dodaj / zmień komendę</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Usuń komendę</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bardziej złożone komendy (sekwencje, otwieranie programów) utworzysz w edytorze kół, wczytując plik voice.json.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Wbudowane: &quot;pokaż/schowaj koło&quot;, &quot;następne/poprzednie koło&quot;, &quot;pokaż/schowaj siatkę&quot;, &quot;pokaż elementy (strony)&quot;, &quot;ukryj elementy&quot;, liczby 1–99, &quot;kliknij&quot;, &quot;dwuklik&quot;, &quot;prawy klik&quot;, &quot;kliknij dwa razy/prawy na N&quot;, &quot;klawiatura&quot;, &quot;przeczytaj (zaznaczenie)&quot;, &quot;stop czytania&quot;, &quot;puść wszystko&quot;, &quot;pokaż telefon&quot;, &quot;odbierz telefon&quot;, &quot;rozłącz telefon&quot;.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pobierz model mowy dla języka interfejsu (%1 MB)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 · fraz: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>wyłączona</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1%</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>„%1”  →  %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Velmor</source>
        <translation type="unfinished">Velmor</translation>
    </message>
    <message>
        <source>Nie można odczytać pliku „%1” — zostawiono go bez zmian. Popraw go albo usuń, aby zmieniać komendy.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Nie można zapisać pliku „%1” — komendy nie zostały zmienione.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pobierz model mowy</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>velmor::gui::WheelEditorPage</name>
    <message>
        <source>Koła wyboru</source>
        <translation>선택 휠</translation>
    </message>
    <message>
        <source>Nowy</source>
        <translation>새로 만들기</translation>
    </message>
    <message>
        <source>Otwórz…</source>
        <translation>열기…</translation>
    </message>
    <message>
        <source>Zapisz</source>
        <translation>저장</translation>
    </message>
    <message>
        <source>Zapisz jako…</source>
        <translation>다른 이름으로 저장…</translation>
    </message>
    <message>
        <source>Generuj (AI)…</source>
        <translation>생성(AI)…</translation>
    </message>
    <message>
        <source>Aktywuj</source>
        <translation>활성화</translation>
    </message>
    <message>
        <source>(nie wczytano pliku)</source>
        <translation>(불러온 파일 없음)</translation>
    </message>
    <message>
        <source>Koła i funkcje</source>
        <translation>휠과 기능</translation>
    </message>
    <message>
        <source>Przesuń w górę</source>
        <translation>위로</translation>
    </message>
    <message>
        <source>Przesuń w dół</source>
        <translation>아래로</translation>
    </message>
    <message>
        <source>+ koło</source>
        <translation>+ 휠</translation>
    </message>
    <message>
        <source>+ funkcja</source>
        <translation>+ 기능</translation>
    </message>
    <message>
        <source>Usuń</source>
        <translation>제거</translation>
    </message>
    <message>
        <source>Nazwa</source>
        <translation>이름</translation>
    </message>
    <message>
        <source>np. leczenie</source>
        <translation>예: 회복</translation>
    </message>
    <message>
        <source>Fraza głosowa</source>
        <translation>음성 문구</translation>
    </message>
    <message>
        <source>Wybierz…</source>
        <translation>선택…</translation>
    </message>
    <message>
        <source>Ikona</source>
        <translation>아이콘</translation>
    </message>
    <message>
        <source>domyślny</source>
        <translation>기본값</translation>
    </message>
    <message>
        <source>Kolor pola</source>
        <translation>필드 색상</translation>
    </message>
    <message>
        <source>Odstęp [ms]</source>
        <translation>간격 [ms]</translation>
    </message>
    <message>
        <source>Kolor pola / odstęp [ms]</source>
        <translation>필드 색상 / 간격 [ms]</translation>
    </message>
    <message>
        <source>Czynności (kroki sekwencji)</source>
        <translation>동작(시퀀스 단계)</translation>
    </message>
    <message>
        <source>Dodaj krok</source>
        <translation>단계 추가</translation>
    </message>
    <message>
        <source>Zamień</source>
        <translation>바꾸기</translation>
    </message>
    <message>
        <source>Usuń krok</source>
        <translation>단계 제거</translation>
    </message>
    <message>
        <source>Przesuń krok w górę</source>
        <translation>단계 위로</translation>
    </message>
    <message>
        <source>Przesuń krok w dół</source>
        <translation>단계 아래로</translation>
    </message>
    <message>
        <source>Podgląd koła</source>
        <translation>휠 미리 보기</translation>
    </message>
    <message>
        <source>Edytor kół</source>
        <translation>휠 편집기</translation>
    </message>
    <message>
        <source>Niezapisane zmiany zostaną utracone. Kontynuować?</source>
        <translation>저장하지 않은 변경 사항은 사라집니다. 계속할까요?</translation>
    </message>
    <message>
        <source>Koło %1</source>
        <translation>휠 %1</translation>
    </message>
    <message>
        <source>Otwórz plik kół</source>
        <translation>휠 파일 열기</translation>
    </message>
    <message>
        <source>JSON (*.json)</source>
        <translation>JSON (*.json)</translation>
    </message>
    <message>
        <source>Zapisz jako</source>
        <translation>다른 이름으로 저장</translation>
    </message>
    <message>
        <source>Silnik nie przyjął konfiguracji — sprawdź, czy plik zawiera koła z funkcjami.</source>
        <translation>엔진이 구성을 받아들이지 않았습니다 — 파일에 기능이 있는 휠이 들어 있는지 확인하세요.</translation>
    </message>
    <message>
        <source>Generator konfiguracji</source>
        <translation>구성 생성기</translation>
    </message>
    <message>
        <source>(koło bez nazwy)</source>
        <translation>(이름 없는 휠)</translation>
    </message>
    <message>
        <source>(bez nazwy)</source>
        <translation>(이름 없음)</translation>
    </message>
    <message>
        <source>Nowe koło</source>
        <translation>새 휠</translation>
    </message>
    <message>
        <source>Nazwa koła:</source>
        <translation>휠 이름:</translation>
    </message>
    <message>
        <source>Nowa funkcja</source>
        <translation>새 기능</translation>
    </message>
    <message>
        <source>Musi zostać przynajmniej jedno koło.</source>
        <translation>휠은 최소 하나 남아 있어야 합니다.</translation>
    </message>
    <message>
        <source>Usunąć koło &quot;%1&quot; wraz z funkcjami?</source>
        <translation>휠 &quot;%1&quot;과(와) 그 기능을 제거할까요?</translation>
    </message>
    <message>
        <source>Nie udało się zapisać wygenerowanej konfiguracji.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Gotowe! Przejrzyj koła i zapisz, jeśli pasują.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>velmor::gui::WheelFileModel</name>
    <message>
        <source>Nie można otworzyć pliku %1</source>
        <translation>파일 %1을(를) 열 수 없습니다</translation>
    </message>
    <message>
        <source>Błąd JSON: %1</source>
        <translation>JSON 오류: %1</translation>
    </message>
    <message>
        <source>Plik nie zawiera &quot;wheels&quot; ani &quot;actions&quot;</source>
        <translation>파일에 &quot;wheels&quot;도 &quot;actions&quot;도 없습니다</translation>
    </message>
    <message>
        <source>Nie można zapisać pliku %1</source>
        <translation>파일 %1을(를) 저장할 수 없습니다</translation>
    </message>
</context>
<context>
    <name>velmor::gui::WheelPreview</name>
    <message>
        <source>Dodaj +</source>
        <translation>추가 +</translation>
    </message>
</context>
<context>
    <name>velmor::gui::XacCard</name>
    <message>
        <source>Xbox Adaptive Controller (XAC)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Przejmij XAC na wyłączność: Velmor czyta jego wejścia bezpośrednio (gra ani system nie widzą wtedy XAC jako pada). Każde wejście pojawia się w karcie „Mapowanie wybranego urządzenia” jako przycisk „btn1”–„btn16” (A=btn1, B=btn2, X=btn3, Y=btn4, LB/RB, View/Menu, gałki, krzyżak, spusty) — z gestami ×2/przytrzymanie. Wejścia, których nie zmapujesz, są przekazywane jako zwykły pad, więc XAC nadal działa (np. joystick jako kursor).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Kalibruj joystick…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Przekazuj niezmapowane wejścia jako zwykły pad (wirtualny)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>XAC przejęty — Velmor czyta wejścia</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>XAC w trybie WinUSB (uruchamianie…)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>XAC działa jako zwykły pad</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Przywróć normalny pad</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Przejmij XAC na wyłączność</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Przywracanie XAC</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>XAC wraca do zwykłego trybu pada.

Aby pad w pełni odżył, odłącz XAC od zasilania na ~10 sekund (wypnij z komputera/huba i odczekaj), a potem podłącz ponownie. Samo wypięcie z aktywnego huba może nie wystarczyć.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Przejmowanie XAC w toku — potwierdź pytanie systemu i poczekaj…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Przejmowanie XAC</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sterownik XAC został przełączony na tryb Velmor (WinUSB).

Teraz WYPNIJ i WEPNIJ XAC z USB — dopiero po tym Velmor zacznie czytać jego wejścia. Wejścia pojawią się w karcie „Mapowanie wybranego urządzenia” jako „btn1”–„btn16”.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
