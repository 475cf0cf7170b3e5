<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es_ES">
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
        <translation type="unfinished">Cancelar</translation>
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
        <translation>Campo de la rueda: %1</translation>
    </message>
    <message>
        <source>Nowe pole koła</source>
        <translation>Nuevo campo de la rueda</translation>
    </message>
    <message>
        <source>Nazwa pola (wyświetlana na kole)</source>
        <translation>Nombre del campo (se muestra en la rueda)</translation>
    </message>
    <message>
        <source>np. Leczenie, Skok, Mapa</source>
        <translation>p. ej. Curar, Saltar, Mapa</translation>
    </message>
    <message>
        <source>Fraza głosowa (opcjonalnie — wywoła to pole głosem)</source>
        <translation>Frase de voz (opcional — activa este campo por voz)</translation>
    </message>
    <message>
        <source>np. leczenie</source>
        <translation>p. ej. curar</translation>
    </message>
    <message>
        <source>Ikona, kolor pola i odstęp między czynnościami [ms]</source>
        <translation>Icono, color del campo y pausa entre acciones [ms]</translation>
    </message>
    <message>
        <source>Ikona</source>
        <translation>Icono</translation>
    </message>
    <message>
        <source>Wybierz ikonę pola („(bez ikony)” na liście usuwa ikonę)</source>
        <translation>Elige el icono del campo («(sin icono)» en la lista lo quita)</translation>
    </message>
    <message>
        <source>Kolor pola — Anuluj w oknie koloru przywraca kolor motywu</source>
        <translation>Color del campo — Cancelar en la ventana de color restaura el color del tema</translation>
    </message>
    <message>
        <source>Kolor pola</source>
        <translation>Color del campo</translation>
    </message>
    <message>
        <source>Odstęp:</source>
        <translation>Pausa:</translation>
    </message>
    <message>
        <source>Pauza między kolejnymi czynnościami pola</source>
        <translation>Pausa entre las acciones del campo</translation>
    </message>
    <message>
        <source>Czynności wykonywane po wybraniu pola</source>
        <translation>Acciones al elegir el campo</translation>
    </message>
    <message>
        <source>Zapisz</source>
        <translation>Guardar</translation>
    </message>
    <message>
        <source>Anuluj</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>Kolor</source>
        <translation>Color</translation>
    </message>
    <message>
        <source>Kolor (domyślny)</source>
        <translation>Color (predeterminado)</translation>
    </message>
    <message>
        <source>Pole koła</source>
        <translation>Campo de la rueda</translation>
    </message>
    <message>
        <source>Podaj nazwę pola.</source>
        <translation>Escribe el nombre del campo.</translation>
    </message>
</context>
<context>
    <name>velmor::gui::GazePage</name>
    <message>
        <source>Sterowanie wzrokiem</source>
        <translation>Control con la mirada</translation>
    </message>
    <message>
        <source>Tobii Eye Tracker</source>
        <translation>Tobii Eye Tracker</translation>
    </message>
    <message>
        <source>Steruj wirtualnym kursorem wzrokiem, gdy koło jest otwarte</source>
        <translation>Mover el cursor virtual con la mirada mientras la rueda está abierta</translation>
    </message>
    <message>
        <source>Czas wyboru spojrzeniem (dwell)</source>
        <translation>Tiempo de selección con la mirada (dwell)</translation>
    </message>
    <message>
        <source>Zatrzymanie wzroku na polu przez ten czas wybiera funkcję. Wartość 0 wyłącza wybór spojrzeniem — wtedy potwierdzasz kliknięciem albo komendą &quot;kliknij&quot;.</source>
        <translation>Mantener la mirada en un campo durante este tiempo lo selecciona. 0 desactiva la selección con la mirada: entonces confirmas con un clic o con el comando &quot;clic&quot;.</translation>
    </message>
    <message>
        <source>tylko kliknięcie</source>
        <translation>solo clic</translation>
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
        <translation type="unfinished">Elegir…</translation>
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
        <translation type="unfinished">Inicia sesión para usar el generador.</translation>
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
        <translation type="unfinished">Rueda %1</translation>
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
            <numerusform></numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Pominięto %n niezrozumiałych wierszy.</source>
        <translation type="unfinished">
            <numerusform></numerusform>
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
            <numerusform></numerusform>
        </translation>
    </message>
</context>
<context>
    <name>velmor::gui::IconPickerDialog</name>
    <message>
        <source>Wybierz ikonę</source>
        <translation>Elegir icono</translation>
    </message>
    <message>
        <source>(bez ikony)</source>
        <translation>(sin icono)</translation>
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
        <translation>El cambio de idioma requiere reiniciar. ¿Reiniciar el programa ahora?</translation>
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
        <translation>Pestañas</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Inicio</translation>
    </message>
    <message>
        <source>Koła wyboru</source>
        <translation>Ruedas de selección</translation>
    </message>
    <message>
        <source>Komendy głosowe</source>
        <translation>Comandos de voz</translation>
    </message>
    <message>
        <source>Mapowanie</source>
        <translation>Asignación</translation>
    </message>
    <message>
        <source>Sterowanie wzrokiem</source>
        <translation>Control con la mirada</translation>
    </message>
    <message>
        <source>Ustawienia</source>
        <translation>Ajustes</translation>
    </message>
    <message>
        <source>Pokaż koło</source>
        <translation>Mostrar rueda</translation>
    </message>
    <message>
        <source>Pokaż okno</source>
        <translation>Mostrar ventana</translation>
    </message>
    <message>
        <source>Zakończ</source>
        <translation>Salir</translation>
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
        <translation type="unfinished">Esquema de asignación</translation>
    </message>
    <message>
        <source>Wczytaj</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Zapisz jako…</source>
        <translation type="unfinished">Guardar como…</translation>
    </message>
    <message>
        <source>Usuń</source>
        <translation type="unfinished">Quitar</translation>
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
        <translation type="unfinished">Asignación</translation>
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
        <translation type="unfinished">Cancelar</translation>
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
        <translation type="unfinished">Cancelar</translation>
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
        <translation type="unfinished">Guardar</translation>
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
        <translation>Botón izquierdo</translation>
    </message>
    <message>
        <source>Prawy przycisk</source>
        <translation>Botón derecho</translation>
    </message>
    <message>
        <source>Środkowy przycisk</source>
        <translation>Botón central</translation>
    </message>
    <message>
        <source>Przycisk boczny 4</source>
        <translation>Botón lateral 4</translation>
    </message>
    <message>
        <source>Przycisk boczny 5</source>
        <translation>Botón lateral 5</translation>
    </message>
    <message>
        <source>Przycisk %1</source>
        <translation>Botón %1</translation>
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
        <translation>Ajustes</translation>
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
        <translation type="unfinished">Inicio</translation>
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
        <translation type="unfinished">Nuevo</translation>
    </message>
    <message>
        <source>Zapisz</source>
        <translation type="unfinished">Guardar</translation>
    </message>
    <message>
        <source>Usuń</source>
        <translation type="unfinished">Quitar</translation>
    </message>
    <message>
        <source>Schemat mapowania</source>
        <translation type="unfinished">Esquema de asignación</translation>
    </message>
    <message>
        <source>Konfiguracja kół</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Komendy głosowe</source>
        <translation type="unfinished">Comandos de voz</translation>
    </message>
    <message>
        <source>Sterowanie wzrokiem</source>
        <translation type="unfinished">Control con la mirada</translation>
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
        <translation type="unfinished">Ruedas de selección</translation>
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
        <translation type="unfinished">Esquema de asignación:</translation>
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
        <translation type="unfinished">Guardar como…</translation>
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
        <translation type="unfinished">Abrir…</translation>
    </message>
    <message>
        <source>Użyj pliku kół z dowolnego folderu (bez kopiowania)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Generuj (AI)…</source>
        <translation type="unfinished">Generar (IA)…</translation>
    </message>
    <message>
        <source>Ułóż koła z klawiszologii gry (generator AI) i ustaw wynik jako koła tego profilu</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Podgląd koła</source>
        <translation type="unfinished">Vista previa de la rueda</translation>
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
        <translation type="unfinished">+ rueda</translation>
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
        <translation type="unfinished">(sin nombre)</translation>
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
        <translation type="unfinished">Abrir archivo de ruedas</translation>
    </message>
    <message>
        <source>Generator konfiguracji</source>
        <translation type="unfinished">Generador de configuración</translation>
    </message>
    <message>
        <source>Najpierw utwórz lub wybierz profil gry.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Nowe koło</source>
        <translation type="unfinished">Nueva rueda</translation>
    </message>
    <message>
        <source>Nazwa koła:</source>
        <translation type="unfinished">Nombre de la rueda:</translation>
    </message>
    <message>
        <source>Koło %1</source>
        <translation type="unfinished">Rueda %1</translation>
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
        <translation>Tipo de acción</translation>
    </message>
    <message>
        <source>czekaj [ms]</source>
        <translation>esperar [ms]</translation>
    </message>
    <message>
        <source>Klawisz lub przycisk</source>
        <translation>Tecla o botón</translation>
    </message>
    <message>
        <source>Ilość lub czas [ms]</source>
        <translation>Cantidad o tiempo [ms]</translation>
    </message>
    <message>
        <source>Adres WWW lub program (.exe):</source>
        <translation>Dirección web o programa (.exe):</translation>
    </message>
    <message>
        <source>Adres, program lub numer telefonu</source>
        <translation>Dirección, programa o número de teléfono</translation>
    </message>
    <message>
        <source>Koło do pokazania</source>
        <translation>Rueda que mostrar</translation>
    </message>
    <message>
        <source>Koło do pokazania:</source>
        <translation>Rueda que mostrar:</translation>
    </message>
    <message>
        <source>Wejście (przycisk)</source>
        <translation>Entrada (botón)</translation>
    </message>
    <message>
        <source>(usuń mapowanie)</source>
        <translation>(quitar asignación)</translation>
    </message>
    <message>
        <source>Cel</source>
        <translation>Destino</translation>
    </message>
    <message>
        <source>Wejście (przycisk):</source>
        <translation>Entrada (botón):</translation>
    </message>
    <message>
        <source>Cel:</source>
        <translation>Destino:</translation>
    </message>
    <message>
        <source>Schemat mapowania</source>
        <translation>Esquema de asignación</translation>
    </message>
    <message>
        <source>Schemat mapowania:</source>
        <translation>Esquema de asignación:</translation>
    </message>
    <message>
        <source>Czas oczekiwania [ms]</source>
        <translation>Tiempo de espera [ms]</translation>
    </message>
    <message>
        <source>Czas oczekiwania [ms]:</source>
        <translation>Tiempo de espera [ms]:</translation>
    </message>
    <message>
        <source>Cel mapowania</source>
        <translation>Destino de la asignación</translation>
    </message>
    <message>
        <source>Cel (klawisz, przycisk, vpad, koło, kierownica):</source>
        <translation>Destino (tecla, botón, vpad, rueda, volante):</translation>
    </message>
    <message>
        <source>Numer telefonu:</source>
        <translation>Número de teléfono:</translation>
    </message>
    <message>
        <source>np. 601234567</source>
        <translation>p. ej. 601234567</translation>
    </message>
    <message>
        <source>https://… albo program.exe</source>
        <translation>https://… o programa.exe</translation>
    </message>
    <message>
        <source>(bez parametrów)</source>
        <translation>(sin parámetros)</translation>
    </message>
    <message>
        <source>Klawisz lub przycisk:</source>
        <translation>Tecla o botón:</translation>
    </message>
    <message>
        <source>Ilość kliknięć:</source>
        <translation>Número de clics:</translation>
    </message>
    <message>
        <source>Czas [ms] (0 = bez puszczania):</source>
        <translation>Tiempo [ms] (0 = sin soltar):</translation>
    </message>
    <message>
        <source>bez puszczania</source>
        <translation>sin soltar</translation>
    </message>
</context>
<context>
    <name>velmor::gui::StepKind</name>
    <message>
        <source>klik</source>
        <translation>clic</translation>
    </message>
    <message>
        <source>przytrzymaj</source>
        <translation>mantener</translation>
    </message>
    <message>
        <source>puść</source>
        <translation>soltar</translation>
    </message>
    <message>
        <source>otwórz</source>
        <translation>abrir</translation>
    </message>
    <message>
        <source>przełącz</source>
        <translation>alternar</translation>
    </message>
    <message>
        <source>przeczytaj zaznaczenie</source>
        <translation>leer la selección</translation>
    </message>
    <message>
        <source>puść wszystko</source>
        <translation>soltar todo</translation>
    </message>
    <message>
        <source>zadzwoń pod numer (telefon)</source>
        <translation>llamar a un número (teléfono)</translation>
    </message>
    <message>
        <source>zmień koło</source>
        <translation>cambiar rueda</translation>
    </message>
    <message>
        <source>pojedyncza reguła (przycisk → cel)</source>
        <translation>regla única (botón → destino)</translation>
    </message>
    <message>
        <source>zmień schemat mapowania</source>
        <translation>cambiar esquema de asignación</translation>
    </message>
    <message>
        <source>czekaj</source>
        <translation>esperar</translation>
    </message>
    <message>
        <source>mapowanie (zamień przycisk na…)</source>
        <translation>reasignación (cambiar el botón por…)</translation>
    </message>
</context>
<context>
    <name>velmor::gui::StepListEditor</name>
    <message>
        <source>Czynności (kroki sekwencji)</source>
        <translation>Acciones (pasos de la secuencia)</translation>
    </message>
    <message>
        <source>Dodaj krok</source>
        <translation>Añadir paso</translation>
    </message>
    <message>
        <source>Zamień</source>
        <translation>Reemplazar</translation>
    </message>
    <message>
        <source>Usuń krok</source>
        <translation>Quitar paso</translation>
    </message>
    <message>
        <source>Przesuń krok w górę</source>
        <translation>Subir paso</translation>
    </message>
    <message>
        <source>Przesuń krok w dół</source>
        <translation>Bajar paso</translation>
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
        <translation>Tema de la interfaz</translation>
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
        <translation type="unfinished">Cancelar</translation>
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
        <translation type="unfinished">Comandos de voz</translation>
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
        <translation>Ruedas de selección</translation>
    </message>
    <message>
        <source>Nowy</source>
        <translation>Nuevo</translation>
    </message>
    <message>
        <source>Otwórz…</source>
        <translation>Abrir…</translation>
    </message>
    <message>
        <source>Zapisz</source>
        <translation>Guardar</translation>
    </message>
    <message>
        <source>Zapisz jako…</source>
        <translation>Guardar como…</translation>
    </message>
    <message>
        <source>Generuj (AI)…</source>
        <translation>Generar (IA)…</translation>
    </message>
    <message>
        <source>Aktywuj</source>
        <translation>Activar</translation>
    </message>
    <message>
        <source>(nie wczytano pliku)</source>
        <translation>(ningún archivo cargado)</translation>
    </message>
    <message>
        <source>Koła i funkcje</source>
        <translation>Ruedas y funciones</translation>
    </message>
    <message>
        <source>Przesuń w górę</source>
        <translation>Subir</translation>
    </message>
    <message>
        <source>Przesuń w dół</source>
        <translation>Bajar</translation>
    </message>
    <message>
        <source>+ koło</source>
        <translation>+ rueda</translation>
    </message>
    <message>
        <source>+ funkcja</source>
        <translation>+ función</translation>
    </message>
    <message>
        <source>Usuń</source>
        <translation>Quitar</translation>
    </message>
    <message>
        <source>Nazwa</source>
        <translation>Nombre</translation>
    </message>
    <message>
        <source>np. leczenie</source>
        <translation>p. ej. curar</translation>
    </message>
    <message>
        <source>Fraza głosowa</source>
        <translation>Frase de voz</translation>
    </message>
    <message>
        <source>Wybierz…</source>
        <translation>Elegir…</translation>
    </message>
    <message>
        <source>Ikona</source>
        <translation>Icono</translation>
    </message>
    <message>
        <source>domyślny</source>
        <translation>predeterminado</translation>
    </message>
    <message>
        <source>Kolor pola</source>
        <translation>Color del campo</translation>
    </message>
    <message>
        <source>Odstęp [ms]</source>
        <translation>Pausa [ms]</translation>
    </message>
    <message>
        <source>Kolor pola / odstęp [ms]</source>
        <translation>Color del campo / pausa [ms]</translation>
    </message>
    <message>
        <source>Czynności (kroki sekwencji)</source>
        <translation>Acciones (pasos de la secuencia)</translation>
    </message>
    <message>
        <source>Dodaj krok</source>
        <translation>Añadir paso</translation>
    </message>
    <message>
        <source>Zamień</source>
        <translation>Reemplazar</translation>
    </message>
    <message>
        <source>Usuń krok</source>
        <translation>Quitar paso</translation>
    </message>
    <message>
        <source>Przesuń krok w górę</source>
        <translation>Subir paso</translation>
    </message>
    <message>
        <source>Przesuń krok w dół</source>
        <translation>Bajar paso</translation>
    </message>
    <message>
        <source>Podgląd koła</source>
        <translation>Vista previa de la rueda</translation>
    </message>
    <message>
        <source>Edytor kół</source>
        <translation>Editor de ruedas</translation>
    </message>
    <message>
        <source>Niezapisane zmiany zostaną utracone. Kontynuować?</source>
        <translation>Los cambios sin guardar se perderán. ¿Continuar?</translation>
    </message>
    <message>
        <source>Koło %1</source>
        <translation>Rueda %1</translation>
    </message>
    <message>
        <source>Otwórz plik kół</source>
        <translation>Abrir archivo de ruedas</translation>
    </message>
    <message>
        <source>JSON (*.json)</source>
        <translation>JSON (*.json)</translation>
    </message>
    <message>
        <source>Zapisz jako</source>
        <translation>Guardar como</translation>
    </message>
    <message>
        <source>Silnik nie przyjął konfiguracji — sprawdź, czy plik zawiera koła z funkcjami.</source>
        <translation>El motor no aceptó la configuración — comprueba que el archivo contiene ruedas con funciones.</translation>
    </message>
    <message>
        <source>Generator konfiguracji</source>
        <translation>Generador de configuración</translation>
    </message>
    <message>
        <source>(koło bez nazwy)</source>
        <translation>(rueda sin nombre)</translation>
    </message>
    <message>
        <source>(bez nazwy)</source>
        <translation>(sin nombre)</translation>
    </message>
    <message>
        <source>Nowe koło</source>
        <translation>Nueva rueda</translation>
    </message>
    <message>
        <source>Nazwa koła:</source>
        <translation>Nombre de la rueda:</translation>
    </message>
    <message>
        <source>Nowa funkcja</source>
        <translation>Nueva función</translation>
    </message>
    <message>
        <source>Musi zostać przynajmniej jedno koło.</source>
        <translation>Debe quedar al menos una rueda.</translation>
    </message>
    <message>
        <source>Usunąć koło &quot;%1&quot; wraz z funkcjami?</source>
        <translation>¿Quitar la rueda &quot;%1&quot; con sus funciones?</translation>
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
        <translation>No se puede abrir el archivo %1</translation>
    </message>
    <message>
        <source>Błąd JSON: %1</source>
        <translation>Error de JSON: %1</translation>
    </message>
    <message>
        <source>Plik nie zawiera &quot;wheels&quot; ani &quot;actions&quot;</source>
        <translation>El archivo no contiene &quot;wheels&quot; ni &quot;actions&quot;</translation>
    </message>
    <message>
        <source>Nie można zapisać pliku %1</source>
        <translation>No se puede guardar el archivo %1</translation>
    </message>
</context>
<context>
    <name>velmor::gui::WheelPreview</name>
    <message>
        <source>Dodaj +</source>
        <translation>Añadir +</translation>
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
