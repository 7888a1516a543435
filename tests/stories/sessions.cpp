/*
 * Builds, for each of five games, the bytes typed in one played session and the bytes expected
 * back on standard output. Each builder joins its entries with Keys into input ended by carriage
 * returns, and turns a readable raw string into exact output bytes with Transcript; Sessions then
 * collects the five results. The two halves of a session belong together: an entry that changes
 * has to change in its echo after the prompt and wherever the story prints it. MaskReportAddress
 * stands apart from this path and works on output that holds an address, so that two outputs can
 * be compared when only the address differs.
 */
#include "sessions.hpp"

#include <stdexcept>

namespace stories::testing {

// Each entry gets its own carriage return, the last one too, so an empty string is not lost: it
// becomes a lone carriage return, a bare Enter. {"12", ""} gives "12\r\r". An empty list gives no
// input at all.
std::string Keys(const std::vector<std::string>& entries) {
  std::string keys;
  for (const std::string& entry : entries) keys += entry + "\r";
  return keys;
}

// Walks the text once and tests for the markers at each position before copying a character. "a
// $\nb" becomes a, blank, CR, LF, b. A "$" that is not directly before a line break is ordinary
// text and is copied.
std::string Transcript(std::string_view readable) {
  // The raw strings below open with a line break right after R"(, which is layout and not output.
  // Just one is dropped; a second bare line break would reach the throw below.
  if (readable.starts_with('\n')) readable.remove_prefix(1);
  std::string bytes;
  for (std::size_t i = 0; i < readable.size(); ++i) {
    // substr shortens its result at the end of the text, so a marker cut off there compares
    // unequal instead of reading too far. The start is in range because i is below the size.
    if (readable.substr(i, 2) == "$\n") {
      bytes += "\r\n";
      // The loop's own step passes the "$" and this one the line break. Without it the line break
      // would be looked at next and throw as a line without its marker.
      ++i;
    } else if (readable.substr(i, 5) == "<BEL>") {
      bytes += '\x07';
      // "<BEL>" is five characters long: four are skipped here, the fifth by the loop.
      i += 4;
    } else if (readable[i] == '\n') {
      // A forgotten marker stops the session from being built, so the mistake shows up here and
      // not later as a difference in the output bytes.
      throw std::invalid_argument("a transcript line without its $");
    } else {
      bytes += readable[i];
    }
  }
  return bytes;
}

// Masks each address that has four hex digits, a colon and four more hex digits after the lead
// text: "at address 1A2B:0C3D" becomes "at address XXXX:XXXX". Hex letters count in upper case
// only, so "1a2b:0c3d" stays as it is, and so does an address that is too short. The text is taken
// by value, so the caller's string is not changed.
std::string MaskReportAddress(std::string output) {
  const std::string_view lead = "at address ";
  auto is_digit = [](char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F'); };
  // The search goes on one character after the last hit, and continue passes through the same
  // step, so an occurrence in the wrong form is passed over and later ones are still found.
  for (auto at = output.find(lead); at != std::string::npos; at = output.find(lead, at + 1)) {
    const std::size_t digits = at + lead.size();
    // The length is tested first, so that the colon at offset 4 is read only when all nine
    // characters exist. An address that ends exactly at the end of the text still passes, since
    // digits + 9 then equals the size.
    if (digits + 9 > output.size() || output[digits + 4] != ':') continue;
    bool hex = true;
    // Offset 4 is left out because it is the colon tested above. X is not a hex digit, so text
    // that is already masked does not change on a second call.
    for (std::size_t i : {0, 1, 2, 3, 5, 6, 7, 8}) hex = hex && is_digit(output[digits + i]);
    // Nine characters replace nine, so the length of the text and the positions after the address
    // stay the same.
    if (hex) output.replace(digits, 9, "XXXX:XXXX");
  }
  return output;
}

namespace {

// The prompt for two numbers takes three entries: "abc" is answered with "Redo from start", then
// 12 and -3 are accepted. A printed number brings a blank in the place of a plus sign and one
// behind it, which is why the story reads "for  12 or -3 " with two blanks before 12 and one
// before -3. The "x" typed at the middle Enter prompt is echoed as "continuex" and the game goes
// on.
Session Trekfoot() {
  // The name is spelt as in the Games table, where GameNamed compares it exactly. Input and output
  // start empty and are filled in below.
  Session session{"trekfoot", "", ""};
  // clang-format off
  session.input = Keys({
      "cats", "dogs", "owls",                                          // animals
      "red", "blue", "green",                                          // colours
      "Bob",                                                           // person
      "running", "jumping", "hiking", "biking", "skating", "dancing",  // activities
      "sleeping", "climbing", "sailing", "rowing", "walk",
      "abc", "12", "-3",                                               // numbers, one refused
      "rubber", "canvas", "gold",                                      // substances
      "gallon",                                                        // measure
      "kid", "brain", "fashion", "pattern", "laces", "milk", "spoon",  // nouns
      "silly", "dirty", "wild", "deep", "high", "fancy",               // adjectives
      "", "x", "",                                                     // Enter prompts
  });
  // clang-format on
  session.expected = Transcript(R"(
Today's Athletic Shoes$
$
$
Give me three plural animal names...$
? cats$
? dogs$
? owls$
Give me three colors...$
? red$
? blue$
? green$
Give me one person's name (male)...$
? Bob$
Give me eleven activities...$
? running$
? jumping$
? hiking$
? biking$
? skating$
? dancing$
? sleeping$
? climbing$
? sailing$
? rowing$
? walk$
Give me 2 numbers (under 500)...$
? abc$
$
Redo from start$
? 12$
? -3$
Give me three substances...$
? rubber$
? canvas$
? gold$
Give me a measurement $
 (volume or weight)...$
? gallon$
Give me seven nouns...$
? kid$
? brain$
? fashion$
? pattern$
? laces$
? milk$
? spoon$
Give me six adjectives...$
? silly$
? dirty$
? wild$
? deep$
? high$
? fancy$
<BEL>Please press Enter for the story to begin$
                            Today's Athletic Shoes                              $
$
$
A lot has changed since I was a kid, but nothing as                    $
much as tennis shoes.                                                           $
$
In the first place, they aren't even tennis shoes any more.                     $
In general, they have become Athletic shoes specifically,                       $
they are now to be called fancy shoes.                                    $
$
We called them tennis shoes, but we wore them for running, jumping, hiking, $
biking, skating, dancing and even sleeping in a pinch.$
$
We never heard of brain-training, let alone, shoes to do it in$
and probably would have considered it silly if someone had$
mentioned it.$
$
Tennis shoes were rubber on the bottom, canvas on the top, $
and dirty all over. They came in red, blue and if$
someone wanted to be on the cutting-edge of fashion, green.$
$
$
$
Press Enter to continuex$
$
It is my recollection that tennis shoe styles did not change for  12 or -3 $
years, and when they did it was to introduce low-cut oxfords$
to supplement the orthodox high - tops.$
$
Now, as best as I can understand what Bob is trying to tell me,$
the shoes he endorses make it possible for ordinary human beings to$
run like cats, jump like dogs and fly like owls.$
$
The soles of modern athletic shoes have a different pattern of treads$
for every sport. For some extremely wild activities, like climbing, they have $
deep tread variations for the kind of terrain you will$
be traversing. There are different fancy - shoe treads for sailing, and$
rowing.$
$
These new shoes do have laces, but apparently they are not supposed$
to be tied when the shoes are being used simply to walk in.$
$
Finally, there is the cost. The tennis shoes I used to wear as a kid$
cost less than half the price of a pair of gold shoes and had$
a wearing - life of at least a couple of school semesters.$
$
A pair now cost more than a gallon of milk.$
$
Press Enter to return to Menu...$
)");
  return session;
}

// Seven entries answer six numbers: 40000 is above 32767, the largest 16-bit integer, and is
// refused with "Overflow" before "Redo from start". 3000 and -2 are accepted although the prompt
// speaks of 1 to 500, so that range is only text. The blanks of a printed number also show in "V -
// 8  engine", where the text before the number ends in "-" and the text after it starts with a
// blank.
Session Motorad() {
  Session session{"motorad", "", ""};
  // clang-format off
  session.input = Keys({
      "good", "soft", "kind", "minor", "loud",                         // adjectives
      "shiny", "squeaky", "fast", "cheap", "rare",
      "cruise", "visit", "drive", "miss",                              // verbs
      "5", "40000", "3000", "-2", "8", "4", "10",                      // numbers, one refused
      "oil", "mechanic", "Europe",                                     // nouns
      "red", "blue", "green", "white",                                 // colours
      "leather",                                                       // substance
      "1957",                                                          // year
      "", "",                                                          // Enter prompts
  });
  // clang-format on
  session.expected = Transcript(R"(
Car for Sale$
$
Give me 10 adjectives...$
? good$
? soft$
? kind$
? minor$
? loud$
? shiny$
? squeaky$
? fast$
? cheap$
? rare$
Give me 4 verbs...$
? cruise$
? visit$
? drive$
? miss$
Give me 6 numbers (1 to 500)...$
? 5$
? 40000$
$
Overflow$
Redo from start$
? 3000$
? -2$
? 8$
? 4$
? 10$
Give me 3 nouns...$
? oil$
? mechanic$
? Europe$
Give me 4 colors...$
? red$
? blue$
? green$
? white$
Give me a substance...$
? leather$
Give me a year...$
? 1957$
<BEL>Please press Enter to let the story begin...$
Automobile for Sale$
$
$
For Sale,  1957  Studebaker.$
$
$
This automobile is in good condition. I am the original owner,$
and have had it for  5  years. It is red and blue with green$
 trim. The interior is white and the upholstery$
is made of soft leather.$
$
The car has had the oil changed every  3000  miles, by a$
kind mechanic. It has only been in minor accidents -2  times.$
$
Options on this car include a loud radio, shiny wheels, a factory-$
installed cruise control. It also sports a V - 8  engine, $
a  4 - speed transmission, and squeaky brakes.$
$
The only reason I'm selling the car is that I'm going to visit $
Europe next year, and so would only be able to drive it about $
once every  10  days.$
$
So, if you're interested in a fast machine, that's really cheap and rare don't $
miss this opportunity!.$
$
$
Press Enter to return to Menu...$
)");
  return session;
}

// The first adjective is an empty entry. It is accepted, and leaves two blanks side by side in
// "seeks  individual". "12abc" is refused as a whole and not read as 12. At the first Enter prompt
// the comma in "a, b" brings "Redo from start" and the prompt is shown again in full, so three
// entries serve two Enter prompts.
Session Jobsheet() {
  Session session{"jobsheet", "", ""};
  // clang-format off
  session.input = Keys({
      "", "bright", "eager", "careful", "green", "happy",              // adjectives, one empty
      "cushy", "huge", "fat", "big", "equal",
      "duty", "genius", "hair", "drug", "germ", "opportunity",         // nouns
      "bonuses",                                                       // plural noun
      "typing", "juggling",                                            // activities
      "12abc", "-25",                                                  // number, one refused
      "elbows",                                                        // body parts
      "work", "jump", "sleep", "yawn",                                 // verbs
      "a, b", "", "",        // Enter prompts: a comma is refused for a text
  });
  // clang-format on
  session.expected = Transcript(R"(
 HELP WANTED$
$
$
$
Please give me 11 adjectives...$
? $
? bright$
? eager$
? careful$
? green$
? happy$
? cushy$
? huge$
? fat$
? big$
? equal$
Give me 6 nouns...$
? duty$
? genius$
? hair$
? drug$
? germ$
? opportunity$
Give me one plural noun...$
? bonuses$
Give me 2 activities...$
? typing$
? juggling$
Give me 1 number (1 to 500)...$
? 12abc$
$
Redo from start$
? -25$
Give me one body-part name (plural)...$
? elbows$
Give me four verbs...$
? work$
? jump$
? sleep$
? yawn$
<BEL>Press Enter when ready for the story...a, b$
$
Redo from start$
Press Enter when ready for the story...$
Large Company seeks  individual with -25  years typing experience.$
$
$
We are looking for a bright, eager person who is not afraid to work on$
their own without supervision. Candidate must be extremely careful, and$
be ready to jump when duty requires.$
$
You don't have to be a genius, with green hair to qualify, but some$
experience with juggling could be very helpful. Our image requires that$
you be a happy person, and on the job you will not be able to $
sleep or yawn, and you must have big elbows.$
$
So if you are seeking a cushy position with a huge company, and would$
like to reap the benefits of fat bonuses, this may be the position$
for you. Applicants will be required to take a drug test, and will$
have to prove themselves germ-free.$
$
This company is an equal opportunity employer.$
$
$
Press Enter to return to Menu...$
)");
  return session;
}

// "1,2" gives two values where one number is wanted and is refused, so four entries answer three
// numbers. The words shy, neat, hop and cars show only in their echoes, as the story does not
// print them; changing one of these touches a single transcript line.
Session Woo() {
  Session session{"woo", "", ""};
  // clang-format off
  session.input = Keys({
      "Tom",                                                           // person
      "warm", "witty", "lasting", "gentle", "shy", "tall", "neat",     // adjectives
      "dancing", "fishing", "reading",                                 // activities
      "1,2", "35", "5", "-180",                                        // numbers, one refused
      "hop",                                                           // verb
      "feelings", "dreams", "cars",                                    // plural nouns
      "doll", "humor", "time", "money", "honesty", "manners", "music", // nouns
      "brown", "blue",                                                 // colours
      "", "",                                                          // Enter prompts
  });
  // clang-format on
  session.expected = Transcript(R"(
Personal Ad from a man$
$
Give me a name of a male in the room...$
? Tom$
$
$
 Give me 7 adjectives...$
? warm$
? witty$
? lasting$
? gentle$
? shy$
? tall$
? neat$
 Give me 3 Activities...$
? dancing$
? fishing$
? reading$
 Give me 3 numbers 1 to 500...$
? 1,2$
$
Redo from start$
? 35$
? 5$
? -180$
 Give me 1 verb...$
? hop$
 Give me 3 plural nouns...$
? feelings$
? dreams$
? cars$
 Give me 7 singular nouns...$
? doll$
? humor$
? time$
? money$
? honesty$
? manners$
? music$
 Give me two colors...$
? brown$
? blue$
<BEL>Press Enter for the fun-part...$
$
                 Female Companion Wanted, by Tom$
$
$
 UNATTACHED brown male,  35 ,  5  feet 9 inches tall, $
-180 -Lbs., seeks warm thinking blue female who is past$
the doll playing stage, has a witty sense of humor and$
has the time and money to devote to a lasting relationship$
should the situation arise. I value honesty and good manners above$
all in a relationship, and am looking for a woman who isn't afraid to$
express her feelings, dreams etc. I am an gentle music lover, $
enjoy dancing and fishing under the moonlight.$
$
If this appeals to you, and you enjoy reading with someone you like, $
please give me a try.$
$
$
$
$
Press Enter to return to Menu...$
)");
  return session;
}

// The first entry is typed on the row of its prompt, so "Pat" follows "in the room... " with no
// question mark before it. "abc" is refused among the numbers, while 1000 is accepted although the
// prompt says up to 500. The words golf and tea appear only as echoes.
Session Blabby() {
  Session session{"blabby", "", ""};
  // clang-format off
  session.input = Keys({
      "Pat",                                                           // person
      "kiss", "brush", "floss", "eat", "fix", "scream",                // verbs
      "Gargling", "mouthwash", "onions", "fish", "problem",            // nouns
      "foul", "yellow", "rotten",                                      // adjectives
      "7", "abc", "-3", "1000",                                        // numbers, one refused
      "golf", "eating",                                                // activities
      "tea",                                                           // liquid
      "", "",                                                          // Enter prompts
  });
  // clang-format on
  session.expected = Transcript(R"(
Dear Blabby$
$
Name of person present$
in the room... Pat$
$
$
Give me six verbs...$
? kiss$
? brush$
? floss$
? eat$
? fix$
? scream$
Give me five nouns...$
? Gargling$
? mouthwash$
? onions$
? fish$
? problem$
Give me three adjectives...$
? foul$
? yellow$
? rotten$
Give me 3 numbers (up to 500)...$
? 7$
? abc$
$
Redo from start$
? -3$
? 1000$
Give me two activities...$
? golf$
? eating$
Give me the name of a liquid...$
? tea$
<BEL>OK, press Enter to see the results...$
$
$
                Dear Blabby, what can I do? By Pat$
$
$
No one in my family, including my spouse wants to kiss me $
due to my foul breath, which I seemed to acquire at about $
 7  years of age.(I'm -3  now.) My dentist says I have $
yellow teeth, and I brush and floss  1000  times per day.$
Gargling and mouthwash does no good. $
$
I don't eat and stopped eating onions for a month hoping$
that that may help, but my friends still tell me my breath smells like$
rotten fish, please help.$
$
I feel like if I can't soon fix my problem, I'll just $
have no choice but to scream.$
$
$
Press Enter to return to Menu...$
)");
  return session;
}

}  // namespace

// Builds the sessions anew on each call and returns them in the order of the Games table. An
// exception that Transcript throws for a malformed transcript passes through to the caller.
std::vector<Session> Sessions() {
  return {Trekfoot(), Motorad(), Jobsheet(), Woo(), Blabby()};
}

}  // namespace stories::testing
