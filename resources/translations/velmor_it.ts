<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="it_IT">
<context>
    <name>velmor::gui::FieldDialog</name>
    <message>
        <source>Pole koła: %1</source>
        <translation>Campo della ruota: %1</translation>
    </message>
    <message>
        <source>Nowe pole koła</source>
        <translation>Nuovo campo della ruota</translation>
    </message>
    <message>
        <source>Nazwa pola (wyświetlana na kole)</source>
        <translation>Nome del campo (mostrato sulla ruota)</translation>
    </message>
    <message>
        <source>np. Leczenie, Skok, Mapa</source>
        <translation>es. Cura, Salto, Mappa</translation>
    </message>
    <message>
        <source>Fraza głosowa (opcjonalnie — wywoła to pole głosem)</source>
        <translation>Frase vocale (facoltativa — attiva questo campo con la voce)</translation>
    </message>
    <message>
        <source>np. leczenie</source>
        <translation>es. cura</translation>
    </message>
    <message>
        <source>Ikona, kolor pola i odstęp między czynnościami [ms]</source>
        <translation>Icona, colore del campo e pausa tra le azioni [ms]</translation>
    </message>
    <message>
        <source>Ikona</source>
        <translation>Icona</translation>
    </message>
    <message>
        <source>Wybierz ikonę pola („(bez ikony)” na liście usuwa ikonę)</source>
        <translation>Scegli l'icona del campo («(nessuna icona)» nell'elenco la toglie)</translation>
    </message>
    <message>
        <source>Kolor pola — Anuluj w oknie koloru przywraca kolor motywu</source>
        <translation>Colore del campo — Annulla nella finestra dei colori ripristina il colore del tema</translation>
    </message>
    <message>
        <source>Kolor pola</source>
        <translation>Colore del campo</translation>
    </message>
    <message>
        <source>Odstęp:</source>
        <translation>Pausa:</translation>
    </message>
    <message>
        <source>Pauza między kolejnymi czynnościami pola</source>
        <translation>Pausa tra le azioni del campo</translation>
    </message>
    <message>
        <source>Czynności wykonywane po wybraniu pola</source>
        <translation>Azioni eseguite quando si sceglie il campo</translation>
    </message>
    <message>
        <source>Zapisz</source>
        <translation>Salva</translation>
    </message>
    <message>
        <source>Anuluj</source>
        <translation>Annulla</translation>
    </message>
    <message>
        <source>Kolor</source>
        <translation>Colore</translation>
    </message>
    <message>
        <source>Kolor (domyślny)</source>
        <translation>Colore (predefinito)</translation>
    </message>
    <message>
        <source>Pole koła</source>
        <translation>Campo della ruota</translation>
    </message>
    <message>
        <source>Podaj nazwę pola.</source>
        <translation>Inserisci il nome del campo.</translation>
    </message>
</context>
<context>
    <name>velmor::gui::GazePage</name>
    <message>
        <source>Sterowanie wzrokiem</source>
        <translation>Controllo con lo sguardo</translation>
    </message>
    <message>
        <source>Tobii Eye Tracker</source>
        <translation>Tobii Eye Tracker</translation>
    </message>
    <message>
        <source>Steruj wirtualnym kursorem wzrokiem, gdy koło jest otwarte</source>
        <translation>Muovi il cursore virtuale con lo sguardo quando la ruota è aperta</translation>
    </message>
    <message>
        <source>Czas wyboru spojrzeniem (dwell)</source>
        <translation>Tempo di selezione con lo sguardo (dwell)</translation>
    </message>
    <message>
        <source>Zatrzymanie wzroku na polu przez ten czas wybiera funkcję. Wartość 0 wyłącza wybór spojrzeniem — wtedy potwierdzasz kliknięciem albo komendą &quot;kliknij&quot;.</source>
        <translation>Tenere lo sguardo su un campo per questo tempo lo seleziona. 0 disattiva la selezione con lo sguardo: confermi allora con un clic o con il comando &quot;clic&quot;.</translation>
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
    <name>velmor::gui::IconPickerDialog</name>
    <message>
        <source>Wybierz ikonę</source>
        <translation>Scegli un'icona</translation>
    </message>
    <message>
        <source>(bez ikony)</source>
        <translation>(nessuna icona)</translation>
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
        <translation>Il cambio di lingua richiede il riavvio. Riavviare il programma ora?</translation>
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
        <translation>Schede</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Inizio</translation>
    </message>
    <message>
        <source>Koła wyboru</source>
        <translation>Ruote di selezione</translation>
    </message>
    <message>
        <source>Komendy głosowe</source>
        <translation>Comandi vocali</translation>
    </message>
    <message>
        <source>Mapowanie</source>
        <translation>Mappatura</translation>
    </message>
    <message>
        <source>Sterowanie wzrokiem</source>
        <translation>Controllo con lo sguardo</translation>
    </message>
    <message>
        <source>Ustawienia</source>
        <translation>Impostazioni</translation>
    </message>
    <message>
        <source>Pokaż koło</source>
        <translation>Mostra ruota</translation>
    </message>
    <message>
        <source>Pokaż okno</source>
        <translation>Mostra finestra</translation>
    </message>
    <message>
        <source>Zakończ</source>
        <translation>Esci</translation>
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
        <translation type="unfinished">Annulla</translation>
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
        <translation type="unfinished">Salva</translation>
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
        <translation>Tasto sinistro</translation>
    </message>
    <message>
        <source>Prawy przycisk</source>
        <translation>Tasto destro</translation>
    </message>
    <message>
        <source>Środkowy przycisk</source>
        <translation>Tasto centrale</translation>
    </message>
    <message>
        <source>Przycisk boczny 4</source>
        <translation>Tasto laterale 4</translation>
    </message>
    <message>
        <source>Przycisk boczny 5</source>
        <translation>Tasto laterale 5</translation>
    </message>
    <message>
        <source>Przycisk %1</source>
        <translation>Tasto %1</translation>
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
</context>
<context>
    <name>velmor::gui::SettingsPage</name>
    <message>
        <source>Ustawienia</source>
        <translation>Impostazioni</translation>
    </message>
</context>
<context>
    <name>velmor::gui::StepControls</name>
    <message>
        <source>Rodzaj czynności</source>
        <translation>Tipo di azione</translation>
    </message>
    <message>
        <source>czekaj [ms]</source>
        <translation>attendi [ms]</translation>
    </message>
    <message>
        <source>Klawisz lub przycisk</source>
        <translation>Tasto o pulsante</translation>
    </message>
    <message>
        <source>Ilość lub czas [ms]</source>
        <translation>Numero o tempo [ms]</translation>
    </message>
    <message>
        <source>Adres WWW lub program (.exe):</source>
        <translation>Indirizzo web o programma (.exe):</translation>
    </message>
    <message>
        <source>Adres, program lub numer telefonu</source>
        <translation>Indirizzo, programma o numero di telefono</translation>
    </message>
    <message>
        <source>Koło do pokazania</source>
        <translation>Ruota da mostrare</translation>
    </message>
    <message>
        <source>Koło do pokazania:</source>
        <translation>Ruota da mostrare:</translation>
    </message>
    <message>
        <source>Wejście (przycisk)</source>
        <translation>Ingresso (pulsante)</translation>
    </message>
    <message>
        <source>(usuń mapowanie)</source>
        <translation>(rimuovi mappatura)</translation>
    </message>
    <message>
        <source>Cel</source>
        <translation>Destinazione</translation>
    </message>
    <message>
        <source>Wejście (przycisk):</source>
        <translation>Ingresso (pulsante):</translation>
    </message>
    <message>
        <source>Cel:</source>
        <translation>Destinazione:</translation>
    </message>
    <message>
        <source>Schemat mapowania</source>
        <translation>Schema di mappatura</translation>
    </message>
    <message>
        <source>Schemat mapowania:</source>
        <translation>Schema di mappatura:</translation>
    </message>
    <message>
        <source>Czas oczekiwania [ms]</source>
        <translation>Tempo di attesa [ms]</translation>
    </message>
    <message>
        <source>Czas oczekiwania [ms]:</source>
        <translation>Tempo di attesa [ms]:</translation>
    </message>
    <message>
        <source>Cel mapowania</source>
        <translation>Destinazione della mappatura</translation>
    </message>
    <message>
        <source>Cel (klawisz, przycisk, vpad, koło, kierownica):</source>
        <translation>Destinazione (tasto, pulsante, vpad, ruota, volante):</translation>
    </message>
    <message>
        <source>Numer telefonu:</source>
        <translation>Numero di telefono:</translation>
    </message>
    <message>
        <source>np. 601234567</source>
        <translation>es. 601234567</translation>
    </message>
    <message>
        <source>https://… albo program.exe</source>
        <translation>https://… oppure programma.exe</translation>
    </message>
    <message>
        <source>(bez parametrów)</source>
        <translation>(nessun parametro)</translation>
    </message>
    <message>
        <source>Klawisz lub przycisk:</source>
        <translation>Tasto o pulsante:</translation>
    </message>
    <message>
        <source>Ilość kliknięć:</source>
        <translation>Numero di clic:</translation>
    </message>
    <message>
        <source>Czas [ms] (0 = bez puszczania):</source>
        <translation>Tempo [ms] (0 = senza rilasciare):</translation>
    </message>
    <message>
        <source>bez puszczania</source>
        <translation>senza rilasciare</translation>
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
        <translation>tieni premuto</translation>
    </message>
    <message>
        <source>puść</source>
        <translation>rilascia</translation>
    </message>
    <message>
        <source>otwórz</source>
        <translation>apri</translation>
    </message>
    <message>
        <source>przełącz</source>
        <translation>alterna</translation>
    </message>
    <message>
        <source>przeczytaj zaznaczenie</source>
        <translation>leggi la selezione</translation>
    </message>
    <message>
        <source>puść wszystko</source>
        <translation>rilascia tutto</translation>
    </message>
    <message>
        <source>zadzwoń pod numer (telefon)</source>
        <translation>chiama un numero (telefono)</translation>
    </message>
    <message>
        <source>zmień koło</source>
        <translation>cambia ruota</translation>
    </message>
    <message>
        <source>pojedyncza reguła (przycisk → cel)</source>
        <translation>regola singola (tasto → destinazione)</translation>
    </message>
    <message>
        <source>zmień schemat mapowania</source>
        <translation>cambia schema di mappatura</translation>
    </message>
    <message>
        <source>czekaj</source>
        <translation>attendi</translation>
    </message>
    <message>
        <source>mapowanie (zamień przycisk na…)</source>
        <translation>rimappatura (sostituisci il tasto con…)</translation>
    </message>
</context>
<context>
    <name>velmor::gui::StepListEditor</name>
    <message>
        <source>Czynności (kroki sekwencji)</source>
        <translation>Azioni (passi della sequenza)</translation>
    </message>
    <message>
        <source>Dodaj krok</source>
        <translation>Aggiungi passo</translation>
    </message>
    <message>
        <source>Zamień</source>
        <translation>Sostituisci</translation>
    </message>
    <message>
        <source>Usuń krok</source>
        <translation>Rimuovi passo</translation>
    </message>
    <message>
        <source>Przesuń krok w górę</source>
        <translation>Sposta il passo in alto</translation>
    </message>
    <message>
        <source>Przesuń krok w dół</source>
        <translation>Sposta il passo in basso</translation>
    </message>
</context>
<context>
    <name>velmor::gui::ThemeChooser</name>
    <message>
        <source>Motyw interfejsu</source>
        <translation>Tema dell&#x27;interfaccia</translation>
    </message>
</context>
<context>
    <name>velmor::gui::WheelEditorPage</name>
    <message>
        <source>Koła wyboru</source>
        <translation>Ruote di selezione</translation>
    </message>
    <message>
        <source>Nowy</source>
        <translation>Nuovo</translation>
    </message>
    <message>
        <source>Otwórz…</source>
        <translation>Apri…</translation>
    </message>
    <message>
        <source>Zapisz</source>
        <translation>Salva</translation>
    </message>
    <message>
        <source>Zapisz jako…</source>
        <translation>Salva con nome…</translation>
    </message>
    <message>
        <source>Generuj (AI)…</source>
        <translation>Genera (IA)…</translation>
    </message>
    <message>
        <source>Aktywuj</source>
        <translation>Attiva</translation>
    </message>
    <message>
        <source>(nie wczytano pliku)</source>
        <translation>(nessun file caricato)</translation>
    </message>
    <message>
        <source>Koła i funkcje</source>
        <translation>Ruote e funzioni</translation>
    </message>
    <message>
        <source>Przesuń w górę</source>
        <translation>Sposta in alto</translation>
    </message>
    <message>
        <source>Przesuń w dół</source>
        <translation>Sposta in basso</translation>
    </message>
    <message>
        <source>+ koło</source>
        <translation>+ ruota</translation>
    </message>
    <message>
        <source>+ funkcja</source>
        <translation>+ funzione</translation>
    </message>
    <message>
        <source>Usuń</source>
        <translation>Rimuovi</translation>
    </message>
    <message>
        <source>Nazwa</source>
        <translation>Nome</translation>
    </message>
    <message>
        <source>np. leczenie</source>
        <translation>es. cura</translation>
    </message>
    <message>
        <source>Fraza głosowa</source>
        <translation>Frase vocale</translation>
    </message>
    <message>
        <source>Wybierz…</source>
        <translation>Scegli…</translation>
    </message>
    <message>
        <source>Ikona</source>
        <translation>Icona</translation>
    </message>
    <message>
        <source>domyślny</source>
        <translation>predefinito</translation>
    </message>
    <message>
        <source>Kolor pola</source>
        <translation>Colore del campo</translation>
    </message>
    <message>
        <source>Odstęp [ms]</source>
        <translation>Pausa [ms]</translation>
    </message>
    <message>
        <source>Kolor pola / odstęp [ms]</source>
        <translation>Colore del campo / pausa [ms]</translation>
    </message>
    <message>
        <source>Czynności (kroki sekwencji)</source>
        <translation>Azioni (passi della sequenza)</translation>
    </message>
    <message>
        <source>Dodaj krok</source>
        <translation>Aggiungi passo</translation>
    </message>
    <message>
        <source>Zamień</source>
        <translation>Sostituisci</translation>
    </message>
    <message>
        <source>Usuń krok</source>
        <translation>Rimuovi passo</translation>
    </message>
    <message>
        <source>Przesuń krok w górę</source>
        <translation>Sposta il passo in alto</translation>
    </message>
    <message>
        <source>Przesuń krok w dół</source>
        <translation>Sposta il passo in basso</translation>
    </message>
    <message>
        <source>Podgląd koła</source>
        <translation>Anteprima della ruota</translation>
    </message>
    <message>
        <source>Edytor kół</source>
        <translation>Editor delle ruote</translation>
    </message>
    <message>
        <source>Niezapisane zmiany zostaną utracone. Kontynuować?</source>
        <translation>Le modifiche non salvate andranno perse. Continuare?</translation>
    </message>
    <message>
        <source>Koło %1</source>
        <translation>Ruota %1</translation>
    </message>
    <message>
        <source>Otwórz plik kół</source>
        <translation>Apri file delle ruote</translation>
    </message>
    <message>
        <source>JSON (*.json)</source>
        <translation>JSON (*.json)</translation>
    </message>
    <message>
        <source>Zapisz jako</source>
        <translation>Salva con nome</translation>
    </message>
    <message>
        <source>Silnik nie przyjął konfiguracji — sprawdź, czy plik zawiera koła z funkcjami.</source>
        <translation>Il motore non ha accettato la configurazione — controlla che il file contenga ruote con funzioni.</translation>
    </message>
    <message>
        <source>Generator konfiguracji</source>
        <translation>Generatore di configurazione</translation>
    </message>
    <message>
        <source>Zaloguj się, aby korzystać z generatora.</source>
        <translation>Accedi per usare il generatore.</translation>
    </message>
    <message>
        <source>(koło bez nazwy)</source>
        <translation>(ruota senza nome)</translation>
    </message>
    <message>
        <source>(bez nazwy)</source>
        <translation>(senza nome)</translation>
    </message>
    <message>
        <source>Nowe koło</source>
        <translation>Nuova ruota</translation>
    </message>
    <message>
        <source>Nazwa koła:</source>
        <translation>Nome della ruota:</translation>
    </message>
    <message>
        <source>Nowa funkcja</source>
        <translation>Nuova funzione</translation>
    </message>
    <message>
        <source>Musi zostać przynajmniej jedno koło.</source>
        <translation>Deve rimanere almeno una ruota.</translation>
    </message>
    <message>
        <source>Usunąć koło &quot;%1&quot; wraz z funkcjami?</source>
        <translation>Rimuovere la ruota &quot;%1&quot; con le sue funzioni?</translation>
    </message>
</context>
<context>
    <name>velmor::gui::WheelFileModel</name>
    <message>
        <source>Nie można otworzyć pliku %1</source>
        <translation>Impossibile aprire il file %1</translation>
    </message>
    <message>
        <source>Błąd JSON: %1</source>
        <translation>Errore JSON: %1</translation>
    </message>
    <message>
        <source>Plik nie zawiera &quot;wheels&quot; ani &quot;actions&quot;</source>
        <translation>Il file non contiene né &quot;wheels&quot; né &quot;actions&quot;</translation>
    </message>
    <message>
        <source>Nie można zapisać pliku %1</source>
        <translation>Impossibile salvare il file %1</translation>
    </message>
</context>
<context>
    <name>velmor::gui::WheelPreview</name>
    <message>
        <source>Dodaj +</source>
        <translation>Aggiungi +</translation>
    </message>
</context>
</TS>
