# Car for Sale: an advertisement for a used car.
title: Car for Sale
colors: light green on magenta
setup: clear, width, colors, clear
begin prompt: Please press Enter to let the story begin...

ask: Give me 10 adjectives...
words: adjective1 adjective2 adjective3 adjective4 adjective5
words: adjective6 adjective7 adjective8 adjective9 adjective10
ask: Give me 4 verbs...
words: verb1 verb2 verb3 verb4
ask: Give me 6 numbers (1 to 500)...
numbers: number1 number2 number3 number4 number5 number6
ask: Give me 3 nouns...
words: noun1 noun2 noun3
ask: Give me 4 colors...
words: color1 color2 color3 color4
ask: Give me a substance...
word: substance
ask: Give me a year...
number: year

story:
|Automobile for Sale
|
|
|For Sale, {year} Studebaker.
|
|
|This automobile is in {adjective1} condition. I am the original owner,
|and have had it for {number1} years. It is {color1} and {color2}{|} with {color3} trim. The interior is {color4} and the upholstery
|is made of {adjective2} {substance}.
|
|The car has had the {noun1} changed every {number2} miles, by a
|{""}{adjective3} {noun2}. It has only been in {adjective4} accidents {number3} times.
|
|Options on this car include a {adjective5} radio, {adjective6} wheels, a factory-
|installed {verb1} control. It also sports a V -{number4} engine, 
|a {number5}- speed transmission, and {adjective7} brakes.
|
|The only reason I'm selling the car is that I'm going to {verb2} 
|{""}{noun3} next year, and so would only be able to {verb3} it about 
|once every {number6} days.
|
|So, if you're interested in a {adjective8} machine, that's really {adjective9}{|} and {adjective10} don't {verb4} this opportunity!.
|
